#include "common/lua_load.h"

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"
#include "tests/support/scoped_temp_dir.h"

namespace luaload {
namespace {

TEST(LoadError, EmptyForAChunkThatCompilesAndLuasMessageOtherwise) {
  EXPECT_EQ(LoadError("x = {\r\n\tfunction() f(); end\r\n};\r\n", "m.lua"), "");
  EXPECT_EQ(LoadError("x = = 1\n", "m.lua"), "m.lua:1: unexpected symbol near '='");
  // Compiled, never run: a call of something undefined loads.
  EXPECT_EQ(LoadError("undefined_function()", "m.lua"), "");
  // Text mode: a precompiled chunk is refused.
  EXPECT_NE(LoadError("\x1bLua", "m.lua"), "");
}

TEST(LoadError, NamesLuasOwnLimits) {
  std::string call = "f = function() g(h(";
  for (int k = 0; k < 300; ++k) call += "\"a\", ";
  call += "\"a\")) end";
  EXPECT_NE(LoadError(call, "m.lua").find("too many registers"), std::string::npos);
}

TEST(LoadFileError, ReadsTheFileWhole) {
  testsupport::ScopedTempDir dir;
  testsupport::WriteBytes(dir.path / "ok.lua", "a = 1\r\n");
  testsupport::WriteBytes(dir.path / "bad.lua", "a = \"open\r\n");
  EXPECT_EQ(LoadFileError((dir.path / "ok.lua").string(), "ok.lua"), "");
  EXPECT_NE(LoadFileError((dir.path / "bad.lua").string(), "bad.lua").find("bad.lua:1: unfinished string"),
            std::string::npos);
  EXPECT_EQ(LoadFileError((dir.path / "none.lua").string(), "none.lua"), "cannot read " + (dir.path / "none.lua").string());
}

}  // namespace
}  // namespace luaload
