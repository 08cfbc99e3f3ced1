// The largest shapes a script gives the code of its module: every module
// and label index they make loads in Lua, in both layouts.
#include <gtest/gtest.h>

#include "common/text_file.h"
#include "scriptfold/driver/script_pipeline.h"
#include "scriptfold/output/label_index_writer.h"
#include "tests/support/large_shapes.h"
#include "tests/support/lua_judge.h"

namespace scriptfold {
namespace {

TEST(LargeShapes, EveryModuleAndLabelIndexLoadsInLua) {
  const CharacterNameTable names =
      MakeCharacterNameTable(ParseListText(testsupport::kLargeShortNames), ParseListText(testsupport::kLargeDisplayNames));
  for (const testsupport::LargeShape& shape : testsupport::LargeScripts()) {
    ScriptLines script;
    ASSERT_EQ(ParseScriptText(shape.text, script).status, LoadStatus::Read) << shape.name;
    for (ScriptLayout layout : {ScriptLayout::Flat, ScriptLayout::Renpy}) {
      const std::string name = shape.name + (layout == ScriptLayout::Renpy ? " (--renpy)" : "");
      const ScriptConversion conversion = ConvertScript(script, names, {"s.rpy", "s.rpy", "s.rpy"}, layout);
      EXPECT_EQ(conversion.diagnostics.unloadable, 0u) << name;
      const std::string module = textfile::WithCrLf(
          FormatScriptModule(conversion.moduleName, conversion.contents, conversion.labels.positions));
      EXPECT_TRUE(testsupport::LoadsInLua(module, name));
      EXPECT_TRUE(testsupport::LoadsInLua(textfile::WithCrLf(FormatLabelIndex(conversion.labels.index)), name));
    }
  }
}

}  // namespace
}  // namespace scriptfold
