#include "scriptfold/output/module_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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

TEST(WithCrLf, TurnsEveryLineFeedIntoCrLf) { EXPECT_EQ(WithCrLf("a\nb\r\n\n"), "a\r\nb\r\r\n\r\n"); }

// The file is filled through a fixed buffer: texts longer than it, line feeds
// on either side of its edge and runs of line feeds must come out as WithCrLf
// gives them, whether put whole or in small pieces.
TEST(TextFileOutput, GivesTheBytesOfWithCrLfAcrossBufferEdges) {
  std::string text;
  for (std::size_t k = 0; text.size() < 3 * kTextFileBuffer; ++k) {
    text.append(k % 97, 'x');
    text.append(k % 5 == 0 ? 3 : 1, '\n');
  }
  text += std::string(kTextFileBuffer + 3, 'y') + "\n";
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "text_file_output_test.lua";
  const auto read = [&] {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  };
  ASSERT_TRUE(WriteTextFile(path.string(), text));
  EXPECT_EQ(read(), WithCrLf(text));
  TextFileOutput out = OpenTextFile(path.string());
  for (std::size_t at = 0; at < text.size(); at += 1000) PutText(out, std::string_view(text).substr(at, 1000));
  ASSERT_TRUE(CommitTextFile(out));
  EXPECT_EQ(read(), WithCrLf(text));
  std::filesystem::remove(path);
}

TEST(FormatScriptModule, FileHoldsTheFormattedTextWithCrLf) {
  ModuleContents contents;
  contents.backgrounds = {"bg\n"};
  AppendEntry(contents.entries, "Line.new(\"\", Orvane.WHITE_COLOUR, \"a\"),\n");
  AppendEntry(contents.entries, "Line.new(\"\", Orvane.WHITE_COLOUR, \"b\"),\n");
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "module_writer_test";
  std::filesystem::create_directories(folder / "output");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const bool written = WriteScriptModule("m.rpy", contents, {LabelPosition{"start", 2}});
  std::filesystem::current_path(previous);
  ASSERT_TRUE(written);
  std::ifstream in(folder / "output" / "m.lua", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), WithCrLf(FormatScriptModule("m.lua", contents, {LabelPosition{"start", 2}})));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace scriptfold
