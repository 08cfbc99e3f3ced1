/*
 * Runs TranslateScript on small in-memory scripts and checks the three things it yields: the Lua
 * entries, the label records and the warning text. Each test passes its lines and a name table to
 * Translate, which numbers the lines, calls the translator with a fresh Diagnostics and bundles
 * the results. Entries are mostly compared character for character, so a change in spacing or
 * escaping shows up here, while warnings are mostly searched for a fragment. The tests share no
 * state and can run in any order.
 */
#include "scriptfold/translation/line_translator.h"

#include <gtest/gtest.h>

#include <string>

namespace scriptfold {
namespace {

// Owns its strings. EntryAt gives a view into `entries.text`, so a Translated has to stay alive,
// as the local `t` does in each test, while such a view is in use.
struct Translated {
  ScriptEntries entries;
  LabelRecords labels;
  std::string warnings;
};

// `scriptName` goes into the label index only. Warnings carry the fixed name "s.rpy" given to
// Diagnostics below, so expected warnings start with "s.rpy" whatever script name a test passes.
Translated Translate(const LineList& lines, const CharacterNameTable& names, std::string scriptName = "intro.rpy") {
  ScriptLines script;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    script.lines.push_back(lines[k]);
    // `numbers` runs parallel to `lines` and is 1-based, so the line at k = 3 is reported as
    // "s.rpy:4:".
    script.numbers.push_back(static_cast<std::uint32_t>(k + 1));
  }
  Diagnostics diagnostics{"s.rpy", {}, 0};
  TranslatedScript translated = TranslateScript(std::move(scriptName), script, names, diagnostics);
  return {std::move(translated.entries), std::move(translated.labels), diagnostics.text};
}

CharacterNameTable Mira() { return MakeCharacterNameTable({"m"}, {"Mira"}); }

std::string Plain() { return std::string(kPlainStepEntry); }

struct LineCase {
  const char* line;
  const char* entry;
};

// In dialogue the first character of the text gets a backslash before it and the last one gives
// way to an escaped quote. That is why `nointeract` loses its t, and why after a tab the backslash
// lands before the space and not before the quote.
TEST(TranslateScript, OneEntryPerLine) {
  const LineCase cases[] = {
      {"\"It was a dark night.\"", "Line.new(\"\", Orvane.WHITE_COLOUR, \"It was a dark night.\"),\n"},
      {"m \"Hello.\"", "Line.new(\"Mira\", Orvane.WHITE_COLOUR, \"\\\"Hello.\\\"\"),\n"},
      {"\"Stranger\" \"Who goes there?\"", "Line.new(\"Stranger\", Orvane.WHITE_COLOUR, \"\\\"Who goes there?\\\"\"),\n"},
      {"label ch_intro:", "Line.new(\"\", Orvane.WHITE_COLOUR, \"\", function() --[[ intro ]] end),\n"},
      // Clean-up runs over the whole line, text included.
      {"m \"Go with dissolve.\"", "Line.new(\"Mira\", Orvane.WHITE_COLOUR, \"\\\"Go.\\\"\"),\n"},
      {"\"One\\nTwo{w}\"", "Line.new(\"\", Orvane.WHITE_COLOUR, \"OneTwo\"),\n"},
      {"\"{{w}w}\"", "Line.new(\"\", Orvane.WHITE_COLOUR, \"{w}\"),\n"},
      // Tabs vanish from words but stay in the text.
      {"\t\"Tabbed.\"", "Line.new(\"\", Orvane.WHITE_COLOUR, \t\"Tabbed.\"),\n"},
      {"\tm \"Hi.\"", "Line.new(\"Mira\", Orvane.WHITE_COLOUR, \"\\ \"Hi.\\\"\"),\n"},
      // The last character goes, whatever it is.
      {"m \"Hi.\" nointeract", "Line.new(\"Mira\", Orvane.WHITE_COLOUR, \"\\\"Hi.\" nointerac\\\"\"),\n"},
      // A line indented with spaces has an empty first word.
      {"    m \"Hi.\"", "Line.new(\"\", Orvane.WHITE_COLOUR, \"\", function() Orvane.NextLine(); end ),\n"},
      {"jump somewhere", "Line.new(\"\", Orvane.WHITE_COLOUR, \"\", function() Orvane.NextLine(); end ),\n"},
      // Characters count as code points, four-byte ones too.
      {"m \"\xF0\x9F\x98\x80\xC3\xA9\"\xF0\x9F\x98\x80",
       "Line.new(\"Mira\", Orvane.WHITE_COLOUR, \"\\\"\xF0\x9F\x98\x80\xC3\xA9\"\\\"\"),\n"},
  };
  for (const LineCase& c : cases) {
    Translated t = Translate({c.line}, Mira());
    // EntryAt reads `ends[0]`, which an empty result does not have, so a wrong count must end the
    // test before the next line. The streamed source line tells which row failed.
    ASSERT_EQ(EntryCount(t.entries), 1u) << c.line;
    EXPECT_EQ(EntryAt(t.entries, 0), c.entry) << c.line;
  }
}

TEST(TranslateScript, QuoteCountTellsNarrationFromQuotedSpeaker) {
  // Escaped quotes count like others: one opening, two around "no" and one closing make four. That
  // is more than two, so the line is a quoted speaker whose name is its first word, `"She`.
  Translated t = Translate({"\"She said \\\"no\\\".\""}, Mira());
  EXPECT_EQ(EntryAt(t.entries, 0), "Line.new(\"She, Orvane.WHITE_COLOUR, \"\\said \\\"no\\\".\\\"\"),\n");
  EXPECT_NE(t.warnings.find("s.rpy:1: warning: quoted speaker '\"She'"), std::string::npos) << t.warnings;
}

TEST(TranslateScript, SpeakerLookupUsesEveryMatchingPosition) {
  // The two lists pair up by position. "a" stands at 0 and 2 and so gives both "A" and "B"; "e"
  // stands at 3, past the three display names. "show" is a speaker here because names are looked
  // up before statement words.
  CharacterNameTable names = MakeCharacterNameTable({"a", "show", "a", "e"}, {"A", "Shown", "B"});
  Translated t = Translate({"a \"x\"", "show \"y\"", "e \"z\"", "E \"w\"", "ed \"v\""}, names);
  EXPECT_EQ(EntryAt(t.entries, 0), "Line.new(\"A\"\"B\", Orvane.WHITE_COLOUR, \"\\\"x\\\"\"),\n");
  EXPECT_EQ(EntryAt(t.entries, 1), "Line.new(\"Shown\", Orvane.WHITE_COLOUR, \"\\\"y\\\"\"),\n");
  // No display name at its position: the short name is shown.
  EXPECT_EQ(EntryAt(t.entries, 2), "Line.new(\"e\", Orvane.WHITE_COLOUR, \"\\\"z\\\"\"),\n");
  EXPECT_EQ(EntryAt(t.entries, 3), Plain());
  // Matching is by case and by whole word: neither "E" nor "ed" finds the short name "e".
  EXPECT_NE(t.warnings.find("s.rpy:4: warning: unknown speaker 'E'"), std::string::npos) << t.warnings;
  EXPECT_NE(t.warnings.find("s.rpy:5: warning: unknown speaker 'ed'"), std::string::npos) << t.warnings;
}

TEST(TranslateScript, EmptyFirstWordIsASpeakerWhenTheNameListHasAnEmptyLine) {
  CharacterNameTable names = MakeCharacterNameTable({""}, {"Voice"});
  // The leading space makes the first word empty, and the empty short name matches it. Without
  // that name the line would become a plain step, as the indented row in OneEntryPerLine does.
  Translated t = Translate({" \"Hi.\""}, names);
  EXPECT_EQ(EntryAt(t.entries, 0), "Line.new(\"Voice\", Orvane.WHITE_COLOUR, \"\\\"Hi.\\\"\"),\n");
}

TEST(TranslateScript, LabelsRecordNameAndEntryPosition) {
  Translated t = Translate({"label start:", "\"a\"", "label abc:", "label ch_intro:", "label ch_intro:"}, Mira(),
                           "day.rpy");
  ASSERT_EQ(t.labels.index.size(), 4u);
  EXPECT_EQ(t.labels.index[0].scriptName, "day.rpy");
  // The label's first three characters and its last one are cut, whatever they are: "start:"
  // leaves "rt", "abc:" leaves nothing and "ch_intro:" leaves "intro".
  EXPECT_EQ(t.labels.index[0].labelName, "rt");
  EXPECT_EQ(t.labels.index[1].labelName, "");
  EXPECT_EQ(t.labels.index[2].labelName, "intro");
  ASSERT_EQ(t.labels.positions.size(), 4u);
  EXPECT_EQ(t.labels.positions[0].position, 1);
  // Positions count entries from 1, not labels: the narration is entry 2, so the second label lies
  // at 3. A repeated label is recorded again with its own position, 5 for the last.
  EXPECT_EQ(t.labels.positions[1].position, 3);
  EXPECT_EQ(t.labels.positions[3].labelName, "intro");
  EXPECT_EQ(t.labels.positions[3].position, 5);
}

TEST(TranslateScript, LinesMissingWhatTheirKindNeedsBecomePlainStepsWithAWarning) {
  Translated t = Translate({"label", "label  x:", "m", "m ", "\"Name\"\"\"\""}, Mira());
  ASSERT_EQ(EntryCount(t.entries), 5u);
  // Stops before the fifth line, for which only the entry count is checked. In the second line the
  // double space makes the second word empty, which counts as no label name.
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(EntryAt(t.entries, k), Plain()) << k;
  EXPECT_TRUE(t.labels.index.empty());
  EXPECT_NE(t.warnings.find("s.rpy:1: warning: label line without a label name"), std::string::npos);
  EXPECT_NE(t.warnings.find("s.rpy:2: warning: label line without a label name"), std::string::npos);
  EXPECT_NE(t.warnings.find("s.rpy:3: warning:"), std::string::npos);
  EXPECT_NE(t.warnings.find("s.rpy:4: warning:"), std::string::npos);
}

TEST(TranslateScript, LintNamesTextThatBreaksTheModule) {
  Translated t = Translate({"m \"Hi.\" with a clause", "m \"Fine.\"", "\"a\" b"}, Mira());
  EXPECT_NE(t.warnings.find("s.rpy:1: warning: dialogue text"), std::string::npos) << t.warnings;
  EXPECT_EQ(t.warnings.find("s.rpy:2:"), std::string::npos) << t.warnings;
  EXPECT_NE(t.warnings.find("s.rpy:3: warning: narration"), std::string::npos) << t.warnings;
}

TEST(TranslateScript, LintNamesEveryValueThatBreaksTheModule) {
  struct Case {
    LineList lines;
    CharacterNameTable names;
    bool breaks;
  };
  // Many rows come in pairs that differ in one detail. Two display names for "m" break the module,
  // as two strings would stand side by side, but the same names split over "m" and "k" do not. A
  // display name holding a quote matters only when a line uses it, as the two "Go" menus show.
  const Case cases[] = {
      {{"m \"Hi.\""}, MakeCharacterNameTable({"m"}, {"Mi\"ra"}), true},
      {{"m \"Hi.\""}, MakeCharacterNameTable({"m", "m"}, {"Mira", "Kai"}), true},
      {{"m \"Hi.\""}, MakeCharacterNameTable({"m", "k"}, {"Mira", "Kai"}), false},
      {{"play music \"theme.ogg\""}, Mira(), true},
      {{"play sound door\\"}, Mira(), true},
      {{"scene bg room", "play music theme"}, Mira(), false},
      {{"show m happy\""}, Mira(), true},
      {{"show m happy at left", "with fa\\de"}, Mira(), true},
      {{"show m happy at left", "with fade"}, Mira(), false},
      {{"hide m\"x"}, MakeCharacterNameTable({"m\"x"}, {"Mx"}), true},
      {{"menu:", "    m \"Say \\hi\\.\"", "    \"Yes\":"}, Mira(), true},
      {{"menu:", "    \"Back\\\":"}, Mira(), true},
      {{"menu:", "    m \"Where?\"", "    \"Left\":", "    \"Right\":"}, Mira(), false},
      {{"menu:", "    \"Go\":"}, MakeCharacterNameTable({"m"}, {"\""}), false},
      {{"menu:", "    m \"Go?\""}, MakeCharacterNameTable({"m"}, {"\""}), true},
      // The quote count lets the usual line skip the full check; these must not.
      {{"\""}, Mira(), true},
      {{"m \"a\" \"b\""}, Mira(), true},
      {{"m \"a\\\""}, Mira(), true},
  };
  for (const Case& c : cases) {
    Translated t = Translate(c.lines, c.names);
    // Compares both ways, so rows with `breaks` false guard against needless warnings. Other
    // warnings may appear without failing a row.
    EXPECT_EQ(t.warnings.find("will not load") != std::string::npos, c.breaks) << c.lines[0] << "\n" << t.warnings;
  }
}

TEST(TranslateScript, SpaceIndentedLinesGetOneSummary) {
  Translated t = Translate({"    m \"a\"", "  show m happy", "   ", "\t\"fine\""}, Mira());
  // Compares the whole text, so no other warning may appear. The first two lines are counted; the
  // line of spaces alone and the one that starts with a tab are not. The summary covers the whole
  // script and so has no line number.
  EXPECT_EQ(t.warnings, "s.rpy: warning: 2 line(s) indented with spaces outside a menu pass through as plain steps\n");
}

TEST(TranslateScript, EmptyScriptGivesNoEntriesAndNoLabels) {
  Translated t = Translate({}, Mira());
  EXPECT_EQ(EntryCount(t.entries), 0u);
  EXPECT_TRUE(t.labels.index.empty());
}

}  // namespace
}  // namespace scriptfold
