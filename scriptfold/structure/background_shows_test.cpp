#include "scriptfold/structure/background_shows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scriptfold {
namespace {

// Gives the texts and first words of the statements after the reading.
std::vector<std::string> Read(std::string text, const std::unordered_set<std::string>* gameTags) {
  ScriptLines script;
  EXPECT_EQ(ParseScriptText(std::move(text), script).status, LoadStatus::Read);
  Diagnostics diagnostics;
  ScriptStructure structure = ReadStructure(script, diagnostics);
  ReadBackgroundShowsAsScenes(structure, gameTags, MakeCharacterNameTable({"bg2"}, {"Bee"}));
  std::vector<std::string> read;
  for (std::size_t i = 0; i < structure.statements.size(); ++i) {
    const Statement& statement = structure.statements[i];
    read.push_back(std::string(statement.text) + " | " + std::string(KeywordOf(statement)) + " | " +
                   std::string(RestOf(statement)) + " | " + std::string(WordsOf(structure, i)[0]));
  }
  return read;
}

TEST(ReadBackgroundShowsAsScenes, ShowOfASceneTagIsAScene) {
  const std::unordered_set<std::string> game = {"cg", "bg2"};
  EXPECT_EQ(Read("label a:\n"
                 "    show bg ceiling with dissolve\n"  // before the scene that makes bg a background tag
                 "    scene bg uni\n"
                 "    show cg kiss\n"        // the game's scenes show cg
                 "    show eileen happy\n"  // no scene shows eileen
                 "    show bg2 smile\n"     // a short name: a character's image
                 "    show expression \"x.png\"\n",
                 &game),
            (std::vector<std::string>{
                "label a: | label | a: | label",
                "scene bg ceiling with dissolve | scene | bg ceiling with dissolve | scene",
                "scene bg uni | scene | bg uni | scene",
                "scene cg kiss | scene | cg kiss | scene",
                "show eileen happy | show | eileen happy | show",
                "show bg2 smile | show | bg2 smile | show",
                "show expression \"x.png\" | show | expression \"x.png\" | show",
            }));
  // Without the game's tags, only the script's own scenes tell.
  EXPECT_EQ(Read("label a:\n    show cg kiss\n", nullptr),
            (std::vector<std::string>{"label a: | label | a: | label", "show cg kiss | show | cg kiss | show"}));
}

}  // namespace
}  // namespace scriptfold
