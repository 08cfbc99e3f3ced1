#include "scriptfold/structure/renpy_reader.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace scriptfold {
namespace {

ScriptStructure Read(std::string text, const CharacterNameTable& names) {
  // The loaded text must outlive the statements that view it.
  static std::deque<ScriptLines> loaded;
  ScriptLines& script = loaded.emplace_back();
  EXPECT_EQ(ParseScriptText(std::move(text), script).status, LoadStatus::Read);
  Diagnostics diagnostics;
  return ReadRenpyScript(script, names, nullptr, diagnostics);
}

struct KindCase {
  const char* statement;
  LineKind kind;
  bool sayForm;
};

// The story's flow is known by its keyword; every other statement takes
// the line rule's kind of its cleaned text, and a statement with a string
// and no block may be a say statement.
TEST(ReadRenpyScript, GivesEachStatementItsKindOnce) {
  const CharacterNameTable names = MakeCharacterNameTable({"e"}, {"Eileen"});
  const KindCase cases[] = {
      {"jump end", LineKind::Jump, false},
      {"call end", LineKind::Call, false},
      {"return", LineKind::Return, false},
      {"$ x = 1", LineKind::Python, false},
      {"define x = 1", LineKind::NonStory, false},
      {"e \"Hi.\"", LineKind::Dialogue, true},
      {"\"Told.\"", LineKind::Narration, true},
      {"stranger \"Who?\"", LineKind::Other, true},
      {"e happy 'Hi.'", LineKind::Dialogue, true},
      {"show e happy with dissolve", LineKind::Show, false},
      {"play music \"theme.ogg\"", LineKind::PlayMusic, true},
      {"nvl clear", LineKind::NvlClear, false},
      {"with fade", LineKind::Other, false},
      // Labels and menus are their keyword's alone: a line that only looks like one is some other statement.
      {"men\fu:", LineKind::Other, false},
  };
  for (const KindCase& c : cases) {
    const ScriptStructure s = Read(std::string("label start:\n    ") + c.statement + "\n", names);
    ASSERT_EQ(s.statements.size(), 2u) << c.statement;
    EXPECT_EQ(s.statements[0].kind, LineKind::LabelStatement) << c.statement;
    EXPECT_EQ(s.statements[1].kind, c.kind) << c.statement;
    EXPECT_EQ(Has(s.statements[1], StatementMark::SayForm), c.sayForm) << c.statement;
  }
}

TEST(ReadRenpyScript, MarksWhatTheScansReadByTheKeyword) {
  const CharacterNameTable names = MakeCharacterNameTable({"e"}, {"Eileen"});
  const ScriptStructure s = Read("label start:\n"
                                 "    show e happy:\n"
                                 "        zoom 2.0\n"
                                 "    python:\n"
                                 "        show = 1\n"
                                 "    camera:\n"
                                 "        perspective True\n"
                                 "    centered \"Ch. 1\"\n"
                                 "    scene black\n",
                                 names);
  const auto has = [&](std::size_t i, StatementMark mark) { return Has(s.statements[i], mark); };
  EXPECT_TRUE(has(1, StatementMark::ShowsImage));
  EXPECT_FALSE(has(1, StatementMark::SayForm));  // a statement with a block is read as a line
  EXPECT_EQ(s.statements[3].kind, LineKind::PythonBlock);
  EXPECT_EQ(s.statements[4].marks, 0u);  // Python code is no statement of the story
  EXPECT_TRUE(has(5, StatementMark::UnknownForm));
  EXPECT_TRUE(has(7, StatementMark::SaysText));  // Ren'Py's own narrators say their text
  EXPECT_TRUE(has(8, StatementMark::ShowsScene) && has(8, StatementMark::NamesScene));
}

TEST(ReadRenpyScript, AShowTakesTheWithAfterItInItsBlock) {
  const CharacterNameTable names = MakeCharacterNameTable({"e"}, {"Eileen"});
  const ScriptStructure s = Read("label start:\n"
                                 "    show e happy\n"
                                 "    play sound door\n"
                                 "    with dissolve\n"
                                 "    show e sad\n"
                                 "    e \"Hi.\"\n"
                                 "    with fade\n"
                                 "    show e calm\n",
                                 names);
  const Transition* first = TransitionOf(s, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text, "dissolve");
  EXPECT_EQ(first->with, 3u);
  // A line the player clicks through stands between the show and the with.
  EXPECT_EQ(TransitionOf(s, 4), nullptr);
  EXPECT_EQ(TransitionOf(s, 7), nullptr);
}

}  // namespace
}  // namespace scriptfold
