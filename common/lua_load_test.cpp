/*
 * Checks the loading and running functions by the text they return: empty when a chunk compiles or
 * runs through, otherwise a message. Many expected texts are Lua's own wording with chunk name and
 * line number, so linking a Lua that words its errors differently makes these tests fail.
 */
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
  // Each argument needs a register of its own before the call, and a Lua function has at most 255;
  // these 300 and the last one below make 301, so the syntax is valid yet the chunk does not
  // compile.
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
  // A file that cannot be opened is reported by its path, not by the chunk name.
  EXPECT_EQ(LoadFileError((dir.path / "none.lua").string(), "none.lua"), "cannot read " + (dir.path / "none.lua").string());
}

TEST(RunError, RunsTheChunkWithTheStandardLibraries) {
  EXPECT_EQ(RunError("local t = {} t[#t + 1] = string.rep('a', 3) assert(math.type(1) == 'integer')", "f.lua"), "");
  // Loaded is not enough: what raises when it runs is named.
  EXPECT_EQ(RunError("x = Flow.Add(1, 1)", "f.lua"), "f.lua:1: attempt to index a nil value (global 'Flow')");
  EXPECT_EQ(RunError("x = (\"a\" * 3)", "f.lua"),
            "f.lua:1: attempt to mul a 'string' with a 'number'");
  EXPECT_EQ(RunError("x = = 1", "f.lua"), "f.lua:1: unexpected symbol near '='");
  // A chunk that takes more memory than a run gives Lua stops there.
  EXPECT_EQ(RunError("local s = string.rep('a', 300 << 20)", "f.lua"), "not enough memory");
}

TEST(RunEachError, RunsEachChunkAfterThePreludeInOneState) {
  // T.b stays nil because its chunk raises, so the third chunk fails on it in turn, while the
  // fourth still finds T.a at 1: a failed chunk neither stops the later ones nor resets the state.
  EXPECT_EQ(RunEachError("T = {}", {"T.a = 1", "T.b = T.a + nil", "T.c = T.b + 1", "T.d = T.a + 1"}, "v"),
            (std::vector<std::string>{"", "v:1: attempt to perform arithmetic on a nil value", 
                                      "v:1: attempt to perform arithmetic on a nil value (field 'b')", ""}));
  EXPECT_EQ(RunEachError("error('no')", {"a = 1", "b = 2"}, "v"), (std::vector<std::string>{"v:1: no", "v:1: no"}));
  EXPECT_EQ(RunEachError("", {}, "v"), std::vector<std::string>{});
}

}  // namespace
}  // namespace luaload
