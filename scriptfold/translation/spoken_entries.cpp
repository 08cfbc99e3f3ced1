// Dialogue and narration entries: the text of a say statement as a Lua
// string, mended where a plain copy would not load.
#include "scriptfold/translation/entry_builders.h"

#include <string>
#include <string_view>

#include "scriptfold/base/utf8.h"
#include "scriptfold/luatext/lua_text.h"

namespace scriptfold {

namespace {

// The string literal of a say statement's text, and what stands around it.
struct SpokenLiteral {
  std::string_view before;   // what comes before the opening quote (image attributes), untrimmed
  std::string_view content;  // between the quotes
  std::string_view after;    // what follows the closing quote (a clause), untrimmed
  bool found = false;        // the text holds an opening quote
  bool closed = false;       // and the literal is closed
};

SpokenLiteral FindSpokenLiteral(std::string_view text) {
  SpokenLiteral literal;
  const std::size_t open = text.find('"');
  if (open == std::string_view::npos) {
    literal.content = TrimWhiteSpace(text);
    return literal;
  }
  literal.found = true;
  literal.before = text.substr(0, open);
  const std::size_t end = ScriptStringEnd(text, open);
  if (end == std::string_view::npos) {
    literal.content = text.substr(open + 1);
    return literal;
  }
  literal.closed = true;
  literal.content = text.substr(open + 1, end - open - 2);
  literal.after = text.substr(end);
  return literal;
}

// Gives the body of the Lua literal that carries the say statement's text
// (what stands between its quotes), the text being the script literal alone;
// adds to `changes` what differs from the line.
std::string MendedSpokenBody(std::string_view text, std::string& changes) {
  const auto change = [&](const std::string& what) {
    if (!changes.empty()) changes += "; ";
    changes += what;
  };
  const SpokenLiteral literal = FindSpokenLiteral(text);
  if (!literal.found) change("no string literal, the text taken as it stands");
  const std::string_view attributes = TrimWhiteSpace(literal.before);
  if (!attributes.empty()) {
    change("image attributes '" + std::string(attributes) + "' before the text dropped");
  } else if (!literal.before.empty()) {
    change("blanks before the text dropped");
  }
  if (literal.found && !literal.closed) change("string not closed before the line ends");
  const std::string_view clause = TrimWhiteSpace(literal.after);
  if (!clause.empty()) {
    change("clause '" + std::string(clause) + "' after the text dropped");
  } else if (!literal.after.empty()) {
    change("blanks after the closing quote dropped");
  }
  std::string body = MendQuotedValue(literal.content);
  if (body.size() != literal.content.size()) {
    std::string what = "'";
    what += literal.content;
    what += "' escaped as '";
    what += body;
    what += '\'';
    change(what);
  }
  return body;
}

// Gives the speaker of a dialogue line that loads in Lua: the first display
// name of its short name, escaped where it must be. Both are facts of the
// name lists, which are warned about once when they are loaded.
std::string MendedDialogueSpeaker(const Translation& t, const LineText& line) {
  std::string name = DisplayNamesFor(t.names, line.first).front();
  if (!FormsQuotedLuaString(name)) name = MendQuotedValue(name);
  return "\"" + name + "\"";
}

// Gives the speaker of a quoted-speaker line whose first word is no whole
// quoted name: a quoted name with blanks in it is one literal, not one word.
// `rest` receives what follows the name.
std::string WholeQuotedSpeaker(Translation& t, std::size_t i, const LineText& text, std::string_view& rest) {
  const std::string_view line = text.text;
  const std::size_t open = line.find('"');
  const std::size_t end = ScriptStringEnd(line, open);
  const std::string_view content =
      end == std::string_view::npos ? line.substr(open + 1) : line.substr(open + 1, end - open - 2);
  std::string speaker = "\"";
  speaker += MendQuotedValue(content);
  speaker += '"';
  rest = end == std::string_view::npos ? std::string_view() : line.substr(SkipWhiteSpace(line, end));
  WarnAt(t, i, "quoted speaker '" + std::string(text.first) + "' read as " + speaker);
  return speaker;
}

}  // namespace

// Narration: the line's own literal, copied whole where it loads; else the
// literal alone.
std::size_t BuildNarration(Translation& t, std::size_t i, const LineText& text) {
  // The usual line, quoted from end to end with no other quote and no
  // escape, is one plain literal; only the others need the full check.
  const std::string_view line = text.text;
  const bool plain = text.twoQuotes && line.front() == '"' && line.back() == '"' && !HoldsEscape(line);
  if (plain || FormsLuaString(line)) {
    AddEntry(t, kEmptyText, {line});
    Count(t.result.counts, EntryCategory::Narration);
    return i + 1;
  }
  std::string changes;
  const std::string body = MendedSpokenBody(line, changes);
  WarnAt(t, i, "narration mended to load in Lua: " + changes);
  AddEntry(t, kEmptyText, {"\"", body, "\""});
  Count(t.result.counts, EntryCategory::Narration);
  return i + 1;
}

namespace {

constexpr std::string_view kOpen = "\"\\";
constexpr std::string_view kClose = "\\\"\"";

// Gives true when the text of a spoken line, from `textStart` without its
// last character (`spoken`), makes a Lua string once its opening quote is
// escaped. The usual text is quoted from end to end with no other quote and
// no escape, and needs no closer look.
bool SpokenTextLoads(Translation& t, const LineText& text, std::size_t textStart, std::string_view spoken) {
  const std::string_view line = text.text;
  if (text.twoQuotes && line[textStart] == '"' && line.back() == '"' && textStart + 1 < line.size() &&
      !HoldsEscape(line)) {
    return true;
  }
  t.text = kOpen;
  t.text += spoken;
  t.text += kClose;
  return FormsLuaString(t.text);
}

// Gives the index after a spoken line whose speaker or text would not load
// as copied: the speaker mended, and the script literal alone taken.
std::size_t BuildMendedSpoken(Translation& t, std::size_t i, const LineText& text, std::string_view spokenBy,
                              std::size_t textStart, bool speakerLoads, bool textLoads) {
  const std::string_view line = text.text;
  std::string_view rest = line.substr(textStart);
  std::string speaker;
  if (speakerLoads) {
    speaker = spokenBy;
  } else if (text.kind != LineKind::QuotedSpeaker) {
    speaker = MendedDialogueSpeaker(t, text);
  } else if (CountUnescapedQuotes(line) <= 2) {
    // Escaped quotes inside narration are no speaker's quotes.
    WarnAt(t, i, "narration with escaped quotes read as narration, not as the quoted speaker '" +
                     std::string(text.first) + "'");
    return BuildNarration(t, i, text);
  } else {
    speaker = WholeQuotedSpeaker(t, i, text, rest);
  }
  Count(t.result.counts, EntryCategory::Dialogue);
  if (textLoads && rest.data() == line.data() + textStart) {
    AddEntry(t, speaker, {kOpen, DropLastCharacter(rest), kClose});
    return i + 1;
  }
  std::string changes;
  const std::string body = MendedSpokenBody(rest, changes);
  if (!changes.empty()) WarnAt(t, i, "dialogue mended to load in Lua: " + changes);
  AddEntry(t, speaker, {"\"\\\"", body, "\\\"\""});
  return i + 1;
}

}  // namespace

// Dialogue and quoted speakers: the line without its first word, the
// separator after it and its last character, as a quoted Lua literal. Where
// that would not load, the speaker and the script literal alone are taken.
std::size_t BuildSpoken(Translation& t, std::size_t i, const LineText& text) {
  const std::string_view line = text.text;
  const std::string_view first = text.first;
  // The speaker: the display names of a short name, each in quotes, or the quoted name as it stands.
  std::string_view speaker = first;
  std::size_t displayNames = 0;
  if (text.kind != LineKind::QuotedSpeaker && text.speaker != kNoSpeaker) {
    // The reader looked the short name up already.
    speaker = t.names.speakers[text.speaker].quoted;
    displayNames = t.names.speakers[text.speaker].positions.size();
  } else if (text.kind != LineKind::QuotedSpeaker) {
    t.speaker.clear();
    displayNames = AppendQuotedDisplayNames(t.names, first, t.speaker);
    speaker = t.speaker;
  }
  const std::size_t textStart = SkipCharacters(line, CharacterCount(first) + 1);
  if (RulesOf(t.structure).emptyNameNarrates && text.kind == LineKind::Dialogue && speaker == kEmptyText &&
      !TrimWhiteSpace(line.substr(textStart)).empty()) {
    // A narrator defined without a name of its own: its lines are narration.
    LineText narration = text;
    narration.text = TrimWhiteSpace(line.substr(textStart));
    return BuildNarration(t, i, narration);
  }
  if (textStart >= line.size()) {
    AddPlainStep(t, i, text, "line of '" + std::string(first) + "' holds no text after the speaker");
    return i + 1;
  }
  const std::string_view spoken = DropLastCharacter(line.substr(textStart));
  const bool speakerLoads =
      text.kind == LineKind::QuotedSpeaker ? FormsLuaString(first) : displayNames == 1 && FormsLuaString(speaker);
  const bool textLoads = SpokenTextLoads(t, text, textStart, spoken);
  if (!speakerLoads || !textLoads) {
    const std::string spokenBy(speaker);
    return BuildMendedSpoken(t, i, text, spokenBy, textStart, speakerLoads, textLoads);
  }
  AddEntry(t, speaker, {kOpen, spoken, kClose});
  Count(t.result.counts, EntryCategory::Dialogue);
  return i + 1;
}

}  // namespace scriptfold
