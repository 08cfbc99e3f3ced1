// The translation of scripts in the flat layout, read by its reader: one
// entry per line, the line rule's kinds and their mends.
#include <gtest/gtest.h>

#include <string>

#include "scriptfold/translation/entry_builders.h"
#include "tests/support/flat_translation.h"

namespace scriptfold {
namespace {

struct Translated {
  ScriptEntries entries;
  LabelRecords labels;
  std::string warnings;
};

Translated Translate(const LineList& lines, const CharacterNameTable& names, std::string scriptName = "intro.rpy") {
  Diagnostics diagnostics;
  diagnostics.path = "s.rpy";
  TranslatedScript translated = testsupport::TranslateFlat(std::move(scriptName), lines, names, diagnostics);
  return {std::move(translated.entries), std::move(translated.labels), diagnostics.text};
}

CharacterNameTable Mira() { return MakeCharacterNameTable({"m"}, {"Mira"}); }

std::string Plain() { return std::string(kPlainStepEntry); }

struct LineCase {
  const char* line;
  const char* entry;
};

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
      // The tab counts among the characters cut before the text; the blank
      // left in front of it would make "\ ", which Lua refuses, so it goes.
      {"\tm \"Hi.\"", "Line.new(\"Mira\", Orvane.WHITE_COLOUR, \"\\\"Hi.\\\"\"),\n"},
      // The last character goes, whatever it is.
      {"m \"Hi.", "Line.new(\"Mira\", Orvane.WHITE_COLOUR, \"\\\"Hi\\\"\"),\n"},
      // A line indented with spaces has an empty first word.
      {"    m \"Hi.\"", "Line.new(\"\", Orvane.WHITE_COLOUR, \"\", function() Orvane.NextLine(); end ),\n"},
      {"jump somewhere", "Line.new(\"\", Orvane.WHITE_COLOUR, \"\", function() Orvane.NextLine(); end ),\n"},
      // Characters count as code points, four-byte ones too.
      {"m \"\xF0\x9F\x98\x80\xC3\xA9\xF0\x9F\x98\x80",
       "Line.new(\"Mira\", Orvane.WHITE_COLOUR, \"\\\"\xF0\x9F\x98\x80\xC3\xA9\\\"\"),\n"},
  };
  for (const LineCase& c : cases) {
    Translated t = Translate({c.line}, Mira());
    ASSERT_EQ(EntryCount(t.entries), 1u) << c.line;
    EXPECT_EQ(EntryAt(t.entries, 0), c.entry) << c.line;
  }
}

TEST(TranslateScript, SpeakerLookupUsesEveryMatchingPosition) {
  CharacterNameTable names = MakeCharacterNameTable({"a", "show", "a", "e"}, {"A", "Shown", "B"});
  Translated t = Translate({"a \"x\"", "show \"y\"", "e \"z\"", "E \"w\"", "ed \"v\""}, names);
  // Two display names side by side would be no Lua: the first one speaks.
  // That the name is listed twice is said once, when the lists are loaded.
  EXPECT_EQ(EntryAt(t.entries, 0), "Line.new(\"A\", Orvane.WHITE_COLOUR, \"\\\"x\\\"\"),\n");
  EXPECT_EQ(t.warnings.find("listed"), std::string::npos) << t.warnings;
  EXPECT_EQ(EntryAt(t.entries, 1), "Line.new(\"Shown\", Orvane.WHITE_COLOUR, \"\\\"y\\\"\"),\n");
  // No display name at its position: the short name is shown.
  EXPECT_EQ(EntryAt(t.entries, 2), "Line.new(\"e\", Orvane.WHITE_COLOUR, \"\\\"z\\\"\"),\n");
  EXPECT_EQ(EntryAt(t.entries, 3), Plain());
  EXPECT_NE(t.warnings.find("s.rpy:4: warning: unknown speaker 'E'"), std::string::npos) << t.warnings;
  EXPECT_NE(t.warnings.find("s.rpy:5: warning: unknown speaker 'ed'"), std::string::npos) << t.warnings;
}

TEST(TranslateScript, EmptyFirstWordIsASpeakerWhenTheNameListHasAnEmptyLine) {
  CharacterNameTable names = MakeCharacterNameTable({""}, {"Voice"});
  Translated t = Translate({" \"Hi.\""}, names);
  EXPECT_EQ(EntryAt(t.entries, 0), "Line.new(\"Voice\", Orvane.WHITE_COLOUR, \"\\\"Hi.\\\"\"),\n");
}

TEST(TranslateScript, LabelsRecordNameAndEntryPosition) {
  Translated t = Translate({"label start:", "\"a\"", "label abc:", "label ch_intro:", "label ch_intro:"}, Mira(),
                           "day.rpy");
  ASSERT_EQ(t.labels.index.size(), 4u);
  EXPECT_EQ(t.labels.index[0].scriptName, "day.rpy");
  EXPECT_EQ(t.labels.index[0].labelName, "rt");
  EXPECT_EQ(t.labels.index[1].labelName, "");
  EXPECT_EQ(t.labels.index[2].labelName, "intro");
  ASSERT_EQ(t.labels.positions.size(), 4u);
  EXPECT_EQ(t.labels.positions[0].position, 1);
  EXPECT_EQ(t.labels.positions[1].position, 3);
  EXPECT_EQ(t.labels.positions[3].labelName, "intro");
  EXPECT_EQ(t.labels.positions[3].position, 5);
}

TEST(TranslateScript, LinesMissingWhatTheirKindNeedsBecomePlainStepsWithAWarning) {
  Translated t = Translate({"label", "label  x:", "m", "m ", "\"Name\"\"\"\""}, Mira());
  ASSERT_EQ(EntryCount(t.entries), 5u);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(EntryAt(t.entries, k), Plain()) << k;
  EXPECT_TRUE(t.labels.index.empty());
  EXPECT_NE(t.warnings.find("s.rpy:1: warning: label line without a label name"), std::string::npos);
  EXPECT_NE(t.warnings.find("s.rpy:2: warning: label line without a label name"), std::string::npos);
  EXPECT_NE(t.warnings.find("s.rpy:3: warning:"), std::string::npos);
  EXPECT_NE(t.warnings.find("s.rpy:4: warning:"), std::string::npos);
}

// Each line whose plain copy Lua would refuse, with the plain copy's entry
// beside the mended one and the warning that says what changed.
TEST(TranslateScript, MendsWhatAPlainCopyWouldBreak) {
  struct Case {
    LineList lines;
    const char* plain;
    const char* mended;
    const char* warning;
  };
  const Case cases[] = {
      {{"play music \"illurock.opus\""},
       R"(Line.new("", Orvane.WHITE_COLOUR, "", function() Orvane.PlayTrack(""illurock.opus"");Orvane.NextLine(); end ),)",
       R"(Line.new("", Orvane.WHITE_COLOUR, "", function() Orvane.PlayTrack("illurock.opus");Orvane.NextLine(); end ),)",
       "quoted file name '\"illurock.opus\"' read as 'illurock.opus'"},
      {{"scene bg \"room\""},
       R"(Line.new("", Orvane.WHITE_COLOUR, "", function() ChangeBackground(""room"");Orvane.NextLine(); end ),)",
       R"(Line.new("", Orvane.WHITE_COLOUR, "", function() ChangeBackground("room");Orvane.NextLine(); end ),)",
       "quoted file name"},
      {{"m \"Hello.\" id abc123"}, R"(Line.new("Mira", Orvane.WHITE_COLOUR, "\"Hello.\" id abc12\""),)",
       R"(Line.new("Mira", Orvane.WHITE_COLOUR, "\"Hello.\""),)", "clause 'id abc123' after the text dropped"},
      {{"m \"Hi.\" nointeract"}, R"(Line.new("Mira", Orvane.WHITE_COLOUR, "\"Hi.\" nointerac\""),)",
       R"(Line.new("Mira", Orvane.WHITE_COLOUR, "\"Hi.\""),)", "clause 'nointeract' after the text dropped"},
      {{"m \"Hi.\"   "}, R"(Line.new("Mira", Orvane.WHITE_COLOUR, "\"Hi.\"  \""),)",
       R"(Line.new("Mira", Orvane.WHITE_COLOUR, "\"Hi.\""),)", "blanks after the closing quote dropped"},
      {{"\"Boom.\" with vpunch"}, R"(Line.new("", Orvane.WHITE_COLOUR, "Boom." with vpunch),)",
       R"(Line.new("", Orvane.WHITE_COLOUR, "Boom."),)", "narration mended to load in Lua: clause 'with vpunch'"},
      {{"m 1a \"Hello.\""}, R"(Line.new("Mira", Orvane.WHITE_COLOUR, "\1a "Hello.\""),)",
       R"(Line.new("Mira", Orvane.WHITE_COLOUR, "\"Hello.\""),)", "image attributes '1a' before the text dropped"},
      {{"m happy \"Hi.\" with dissolve"}, R"(Line.new("Mira", Orvane.WHITE_COLOUR, "\happy "Hi.\""),)",
       R"(Line.new("Mira", Orvane.WHITE_COLOUR, "\"Hi.\""),)", "image attributes 'happy'"},
      {{"m \"A \\{b\\}.\""}, R"(Line.new("Mira", Orvane.WHITE_COLOUR, "\"A \{b\}.\""),)",
       R"(Line.new("Mira", Orvane.WHITE_COLOUR, "\"A \\{b\\}.\""),)", R"('A \{b\}.' escaped as 'A \\{b\\}.')"},
      {{"\"She said \\\"no\\\".\""}, R"(Line.new("She, Orvane.WHITE_COLOUR, "\said \"no\".\""),)",
       R"(Line.new("", Orvane.WHITE_COLOUR, "She said \"no\"."),)",
       "narration with escaped quotes read as narration, not as the quoted speaker '\"She'"},
      {{"\"Mr. Smith\" \"Hello.\""}, R"(Line.new(""Mr., Orvane.WHITE_COLOUR, "\Smith" "Hello.\""),)",
       R"(Line.new("Mr. Smith", Orvane.WHITE_COLOUR, "\"Hello.\""),)", "quoted speaker '\"Mr.' read as \"Mr. Smith\""},
      {{"show m happy at left", "with fa\\de"},
       R"(Line.new("", Orvane.WHITE_COLOUR, "", function() Orvane.AddCharacterToActive("left", "m", "happy", "fa\de", function() Orvane.NextLine(); end, 0.05);end ),)",
       R"(Line.new("", Orvane.WHITE_COLOUR, "", function() Orvane.AddCharacterToActive("left", "m", "happy", "fa\\de", function() Orvane.NextLine(); end, 0.05);end ),)",
       R"('fa\de' escaped as 'fa\\de')"},
      {{"label ch_a]]b:"}, R"(Line.new("", Orvane.WHITE_COLOUR, "", function() --[[ a]]b ]] end),)",
       R"(Line.new("", Orvane.WHITE_COLOUR, "", function() --[=[ a]]b ]=] end),)", "written as --[=[ a]]b ]=]"},
  };
  const CharacterNameTable names = MakeCharacterNameTable({"m", "k"}, {"Mira", "Kai\"s"});
  for (const Case& c : cases) {
    Translated t = Translate(c.lines, names);
    ASSERT_GE(EntryCount(t.entries), 1u) << c.lines[0];
    EXPECT_EQ(EntryAt(t.entries, 0), std::string(c.mended) + "\n") << c.lines[0] << "\nplain: " << c.plain;
    EXPECT_NE(t.warnings.find("s.rpy:1: warning: "), std::string::npos) << c.lines[0];
    EXPECT_NE(t.warnings.find(c.warning), std::string::npos) << c.lines[0] << "\n" << t.warnings;
    EXPECT_EQ(t.warnings.find("will not load"), std::string::npos) << c.lines[0] << "\n" << t.warnings;
  }
}

// A display name that must be escaped is mended on every line it speaks;
// that is a fact of the name lists, warned about once when they are loaded.
TEST(TranslateScript, EscapesADisplayNameWithoutAWarningOfItsOwn) {
  const CharacterNameTable names = MakeCharacterNameTable({"m", "k"}, {"Mira", "Kai\"s"});
  Translated t = Translate({"k \"Hi.\"", "k \"Bye.\""}, names);
  // The plain copy would be Line.new("Kai"s", ...).
  EXPECT_EQ(EntryAt(t.entries, 0), "Line.new(\"Kai\\\"s\", Orvane.WHITE_COLOUR, \"\\\"Hi.\\\"\"),\n");
  EXPECT_EQ(EntryAt(t.entries, 1), "Line.new(\"Kai\\\"s\", Orvane.WHITE_COLOUR, \"\\\"Bye.\\\"\"),\n");
  EXPECT_EQ(t.warnings, "");
}

// A fact about a name that many lines meet (a speaker or a shown tag that is
// no short name, a name escaped or read without its quotes) is one warning
// at its first line, counting the lines; the others keep their places.
TEST(TranslateScript, WarnsOfAFactAboutANameOnce) {
  Translated t = Translate({"E \"a\"", "show bg room", "m \"b\" id x", "E \"c\"", "show bg room", "E \"d\"",
                            "play music \"theme.ogg\"", "play music \"theme.ogg\""},
                           Mira());
  EXPECT_EQ(t.warnings,
            "s.rpy:1: warning: unknown speaker 'E'; on 3 lines: 1, 4, 6\n"
            "s.rpy:2: warning: 'show bg' passes through as a plain step: 'bg' is no short name (list it in "
            "charnames.txt if it is a character's image tag); on 2 lines: 2, 5\n"
            "s.rpy:3: warning: dialogue mended to load in Lua: clause 'id x' after the text dropped\n"
            "s.rpy:7: warning: quoted file name '\"theme.ogg\"' read as 'theme.ogg'; on 2 lines: 7, 8\n");
}

TEST(TranslateScript, LabelNamesAreLuaStringsInTheRecords) {
  Translated t = Translate({"label ch_a\"b:"}, Mira());
  EXPECT_EQ(EntryAt(t.entries, 0), "Line.new(\"\", Orvane.WHITE_COLOUR, \"\", function() --[[ a\"b ]] end),\n");
  ASSERT_EQ(t.labels.positions.size(), 1u);
  EXPECT_EQ(t.labels.positions[0].labelName, "a\\\"b");
  EXPECT_EQ(t.labels.index[0].labelName, "a\\\"b");
}

TEST(TranslateScript, SpaceIndentedLinesGetOneSummary) {
  Translated t = Translate({"    m \"a\"", "  show m happy", "   ", "\t\"fine\""}, Mira());
  EXPECT_EQ(t.warnings,
            "s.rpy: warning: 2 line(s) indented with spaces outside a menu pass through as plain steps (lines 1, "
            "2); scripts in the standard Ren'Py layout, with label bodies indented by four spaces, convert with "
            "--renpy\n");
  // The summary names the first five lines only.
  Translated many = Translate({"    a", "    b", "    c", "    d", "    e", "    f"}, Mira());
  EXPECT_NE(many.warnings.find("6 line(s) indented with spaces outside a menu pass through as plain steps (lines 1, "
                               "2, 3, 4, 5, ...)"),
            std::string::npos)
      << many.warnings;
}

TEST(TranslateScript, EmptyScriptGivesNoEntriesAndNoLabels) {
  Translated t = Translate({}, Mira());
  EXPECT_EQ(EntryCount(t.entries), 0u);
  EXPECT_TRUE(t.labels.index.empty());
}

}  // namespace
}  // namespace scriptfold
