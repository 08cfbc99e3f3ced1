#include "scriptfold/output/module_writer.h"

#include <gtest/gtest.h>

#include "scriptfold/output/label_index_writer.h"
#include "scriptfold/output/text_file.h"

namespace scriptfold {
namespace {

TEST(ModuleName, AppendsLuaThenRemovesRpy) {
  const std::pair<const char*, const char*> cases[] = {
      {"intro.rpy", "intro.lua"}, {"intro", "intro.lua"},       {"intro.RPY", "intro.RPY.lua"},
      {"x.rpyc", "xc.lua"},       {"a.rpy.rpy", "a.lua"},       {"x.lua", "x.lua.lua"},
      {"", ".lua"},
  };
  for (const auto& [base, module] : cases) EXPECT_EQ(ModuleName(base), module) << base;
}

TEST(IndexedModuleName, RemovesRpyAndLuaThenAppendsLua) {
  EXPECT_EQ(IndexedModuleName("intro.rpy"), "intro.lua");
  EXPECT_EQ(IndexedModuleName("x.lua"), "x.lua");
  EXPECT_EQ(IndexedModuleName("x.lua.rpy"), "x.lua");
  EXPECT_EQ(IndexedModuleName("intro"), "intro.lua");
}

TEST(ProgressPercent, FollowsSinglePrecisionTruncation) {
  const int characters[] = {0, 6, 13};
  for (int j = 0; j < 3; ++j) EXPECT_EQ(ProgressPercent(j, 3, 0, 20), characters[j]);
  const int sounds[] = {60, 64, 68, 72, 76};
  for (int j = 0; j < 5; ++j) EXPECT_EQ(ProgressPercent(j, 5, 60, 20), sounds[j]);
  const int backgrounds[] = {20, 30, 40, 50};
  for (int j = 0; j < 4; ++j) EXPECT_EQ(ProgressPercent(j, 4, 20, 40), backgrounds[j]);
}

TEST(FormatCharacterDefinition, DropsColonsFromExpressionsOnly) {
  EXPECT_EQ(FormatCharacterDefinition({{"happy", "a:b:c"}, "m:x"}),
            "Orvane.CHARACTERS[\"m:x\"] = Character.new(\"m:x\", {\n\t\"happy\",\n\t\"abc\"});\n\n");
  EXPECT_EQ(FormatCharacterDefinition({{}, "k"}), "Orvane.CHARACTERS[\"k\"] = Character.new(\"k\", {\n});\n\n");
}

TEST(FormatScriptModule, EmptyScriptHasAnEmptyTable) {
  std::string text = FormatScriptModule("e.lua", {}, {});
  EXPECT_NE(text.find("\n\n\n\n\nACTIVE_SCRIPT = {\n};\nUpdateLoadingProgress(100);\nSIZE_OF_ACTIVE_SCRIPT = 0;\n"),
            std::string::npos)
      << text;
}

TEST(ReplaceAll, SearchesOnAfterTheInsertedText) {
  std::string text = "aaa";
  ReplaceAll(text, "a", "aa");
  EXPECT_EQ(text, "aaaaaa");
  text = "path_end;path_end;";
  ReplaceAll(text, "path_end;", "path_end();");
  EXPECT_EQ(text, "path_end();path_end();");
}

TEST(WithCrLf, TurnsEveryLineFeedIntoCrLf) { EXPECT_EQ(WithCrLf("a\nb\r\n\n"), "a\r\nb\r\r\n\r\n"); }

}  // namespace
}  // namespace scriptfold
