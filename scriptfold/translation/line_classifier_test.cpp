/*
 * Checks which kind and speaker ClassifyLine gives a single cleaned line, and which of the other
 * LineClass fields it fills. Both tests pass one LineClass through several calls, as the
 * translator's reuse of the buffers demands, so a field left over from the line before would show
 * up as a wrong result.
 */
#include "scriptfold/translation/line_classifier.h"

#include <gtest/gtest.h>

namespace scriptfold {
namespace {

struct ClassCase {
  const char* line;
  LineKind kind;
  const char* speaker;
};

TEST(ClassifyLine, GivesEachKindWithItsSpeaker) {
  // "show" is listed to clash with the statement word, and "a" twice so that its speaker joins
  // both display names, "X" and "Y", each in its own quotes.
  const CharacterNameTable names = MakeCharacterNameTable({"m", "show", "a", "a"}, {"Mira", "Shown", "X", "Y"});
  // Escaped quotes count like any others: the line with \"no\" holds four, more than the two that
  // narration may have, and so is a QuotedSpeaker.
  const ClassCase cases[] = {
      {"\"It was dark.\"", LineKind::Narration, "\"\""},
      {"\"", LineKind::Narration, "\"\""},
      {"\"She said \\\"no\\\".\"", LineKind::QuotedSpeaker, "\"She"},
      {"\"Stranger\" \"Who?\"", LineKind::QuotedSpeaker, "\"Stranger\""},
      {"m \"Hi.\"", LineKind::Dialogue, "\"Mira\""},
      {"\tm \"Hi.\"", LineKind::Dialogue, "\"Mira\""},
      // A short name makes dialogue even where it is a statement word.
      {"show \"y\"", LineKind::Dialogue, "\"Shown\""},
      {"a \"x\"", LineKind::Dialogue, "\"X\"\"Y\""},
      {"play sound door", LineKind::PlaySound, "\"\""},
      {"play music theme", LineKind::PlayMusic, "\"\""},
      {"play voice x", LineKind::PlayOther, "\"\""},
      {"play", LineKind::PlayOther, "\"\""},
      {"playful x", LineKind::Other, "\"\""},
      {"hide m", LineKind::Hide, "\"\""},
      {"scene bg room", LineKind::Scene, "\"\""},
      {"label ch_intro:", LineKind::Label, "\"\""},
      {"\tlabel x:", LineKind::Label, "\"\""},
      {"menu:", LineKind::Menu, "\"\""},
      {"menu :", LineKind::Other, "\"\""},
      {"nvl show", LineKind::NvlShow, "\"\""},
      {"nvl clear", LineKind::NvlClear, "\"\""},
      {"nvl hide", LineKind::NvlOther, "\"\""},
      {"    m \"Hi.\"", LineKind::Other, "\"\""},
      {"Show m happy", LineKind::Other, "\"\""},
      {"jump x", LineKind::Other, "\"\""},
  };
  LineClass into;
  for (const ClassCase& c : cases) {
    ClassifyLine(c.line, names, into);
    EXPECT_EQ(into.kind, c.kind) << c.line;
    EXPECT_EQ(into.speaker, c.speaker) << c.line;
  }
}

TEST(ClassifyLine, GivesWordsToTheKindsThatReadThem) {
  const CharacterNameTable names = MakeCharacterNameTable({"m"}, {"Mira"});
  LineClass into;
  ClassifyLine("show m  happy\tat", names, into);
  // Two blanks in a row leave an empty word between them, while a tab is dropped without
  // splitting, which joins "happy" and "at".
  EXPECT_EQ(into.words, (LineList{"show", "m", "", "happyat"}));
  ClassifyLine("m \"a\" \"b\"", names, into);
  // `words` is not checked after a dialogue line, since it still holds the words of the show line.
  EXPECT_EQ(into.first, "m");
  EXPECT_EQ(into.quotes, 4u);
  EXPECT_EQ(into.displayNames, 1u);
}

}  // namespace
}  // namespace scriptfold
