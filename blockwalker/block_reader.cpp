#include "blockwalker/block_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "blockwalker/statement_forms.h"
#include "common/lua_string.h"
#include "blockwalker/text_operations.h"

namespace blockwalker {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kPathEnd = "path_end";

// No reader decision looks past a line's third word.
constexpr std::size_t kWordsRead = 3;

// What laying out a line found in it.
struct LineLayout {
  std::size_t size = 0;      // bytes of the laid-out line
  std::uint32_t tabs = 0;    // tabs anywhere in it; no later rewrite adds or removes one
  std::size_t spaces[kWordsRead] = {};  // where its first spaces are
  std::size_t space_count = 0;          // how many of those there are
  // White space other than spaces after the first byte that is no tab:
  // without it, a word is its piece with the line's leading tabs left out.
  bool inner_white = false;
  RewriteSites sites;
};

// What a byte asks of the layout pass; most bytes ask nothing.
enum class ByteRole : unsigned char {
  Plain,
  Space,
  Tab,
  OtherWhite,  // vertical tab, form feed, carriage return (and the line feed after a line)
  Operator,    // "+" or "-"
  Dollar,
  Parenthesis,
  CapitalT,
  CapitalF,
};

constexpr std::array<ByteRole, 256> MakeByteRoles() {
  std::array<ByteRole, 256> roles{};
  roles[' '] = ByteRole::Space;
  roles['\t'] = ByteRole::Tab;
  roles['\v'] = ByteRole::OtherWhite;
  roles['\f'] = ByteRole::OtherWhite;
  roles['\r'] = ByteRole::OtherWhite;
  roles['\n'] = ByteRole::OtherWhite;  // never inside a line: it ends one
  roles['+'] = ByteRole::Operator;
  roles['-'] = ByteRole::Operator;
  roles['$'] = ByteRole::Dollar;
  roles['('] = ByteRole::Parenthesis;
  roles['T'] = ByteRole::CapitalT;
  roles['F'] = ByteRole::CapitalF;
  return roles;
}

constexpr std::array<ByteRole, 256> kByteRoles = MakeByteRoles();

// Gives nothing; notes the space just written at `at` of `line`.
void NoteSpace(LineLayout& layout, const char* line, std::size_t at) {
  if (layout.space_count < kWordsRead) layout.spaces[layout.space_count++] = at;
  if (layout.sites.call == std::string_view::npos && at >= 4 && line[at - 1] == 'l' &&
      std::memcmp(line + at - 4, "call", 4) == 0) {
    layout.sites.call = at - 4;
  }
}

// How far laying out one byte moves the reading and writing positions.
struct LayoutStep {
  std::size_t read = 1;
  std::size_t write = 1;
};

// Gives how far the byte at `read` of `in` (of `size` bytes) moves the
// positions; writes what it becomes at `write` of `line` and notes in
// `layout` what it is.
inline LayoutStep LayOutByte(LineLayout& layout, const char* in, std::size_t size, std::size_t read, char* line,
                             std::size_t write) {
  const char c = in[read];
  line[write] = c;
  switch (kByteRoles[static_cast<unsigned char>(c)]) {
    case ByteRole::Space:
      if (size - read >= 4 && in[read + 1] == ' ' && in[read + 2] == ' ' && in[read + 3] == ' ') {
        if (write != layout.tabs) layout.inner_white = true;
        line[write] = '\t';
        ++layout.tabs;
        return {4, 1};
      }
      NoteSpace(layout, line, write);
      break;
    case ByteRole::Tab:
      // All bytes so far are tabs exactly when there are as many as written.
      if (write != layout.tabs) layout.inner_white = true;
      ++layout.tabs;
      break;
    case ByteRole::OtherWhite:
      layout.inner_white = true;
      break;
    case ByteRole::Operator:
      if (read + 1 < size && in[read + 1] == '=') {
        line[write + 1] = '=';
        line[write + 2] = ' ';
        NoteSpace(layout, line, write + 2);
        return {2, 3};
      }
      break;
    case ByteRole::Dollar:
      if (layout.sites.dollar == std::string_view::npos) layout.sites.dollar = write;
      break;
    case ByteRole::Parenthesis:
      layout.sites.parenthesis = true;
      break;
    case ByteRole::CapitalT:
      layout.sites.capitalT = true;
      break;
    case ByteRole::CapitalF:
      layout.sites.capitalF = true;
      break;
    case ByteRole::Plain:
      break;
  }
  return {};
}

// Gives what the line holds; writes `raw` to `line` with every "    " made a
// tab and a space put after every "+=" and "-=", in one pass. Four spaces
// are matched in the raw bytes, so the space put after an operator never
// completes a run of them, and the operators are matched after the runs
// are gone: a "+" or "-" followed by "=" is one whatever spaces follow.
// `line` has the room LayoutRoom gives.
LineLayout LayOutLine(std::string_view raw, char* line) {
  LineLayout layout;
  const char* const in = raw.data();
  const std::size_t size = raw.size();
  // Most lines come out as they went in: copy them whole, and move bytes
  // one by one only once a rewrite has shifted them. Every byte is written
  // below the writing position, which never goes back, so while it equals
  // the reading position the rest of the copy, and the line end put after
  // it to stop the search for the next byte with a role, are intact.
  std::memcpy(line, in, size);
  line[size] = '\n';
  std::size_t write = 0;
  std::size_t read = 0;
  while (true) {
    if (write == read) {
      while (kByteRoles[static_cast<unsigned char>(line[read])] == ByteRole::Plain) ++read;
      write = read;
    } else {
      while (read < size && kByteRoles[static_cast<unsigned char>(in[read])] == ByteRole::Plain) {
        line[write++] = in[read++];
      }
    }
    if (read == size) break;
    const LayoutStep step = LayOutByte(layout, in, size, read, line, write);
    read += step.read;
    write += step.write;
  }
  layout.size = write;
  return layout;
}

// Lines at least this long are measured before they are laid out, so that
// a line of hundreds of megabytes is not given half as much room again.
constexpr std::size_t kMeasuredLine = std::size_t{1} << 12;

// Gives the room the layout of `raw` needs: its bytes, one more for each
// "+=" and "-=" (the space put after it) and one for the line end put after
// the copy. A short line is given half as much again, without a count.
std::size_t LayoutRoom(std::string_view raw) {
  if (raw.size() < kMeasuredLine) return raw.size() + raw.size() / 2 + 1;
  std::size_t operators = 0;
  const char* const end = raw.data() + raw.size();
  for (const char* at = raw.data() + 1; at < end; ++at) {
    at = static_cast<const char*>(std::memchr(at, '=', static_cast<std::size_t>(end - at)));
    if (at == nullptr) break;
    operators += at[-1] == '+' || at[-1] == '-';
  }
  return raw.size() + operators + 1;
}

// Gives nothing; takes the words of a "$" line from the first that is not
// empty after its "$" (`line` laid out in `size` bytes, its first space at
// `after`), so that the blanks after "$" do not hide its variable. Leaves
// `words` as they are when no word follows.
void TakeDollarWords(const char* line, std::size_t size, std::size_t after, LineWords& words,
                     std::string (&rooms)[kWordsRead]) {
  const std::string_view rest(line + after + 1, size - after - 1);
  std::size_t begin = 0;
  std::size_t taken = 1;
  while (taken < kWordsRead && begin <= rest.size()) {
    std::size_t end = rest.find(' ', begin);
    if (end == std::string_view::npos) end = rest.size();
    const std::string_view word = WordOf(rest.substr(begin, end - begin), rooms[taken]);
    if (taken > 1 || !word.empty()) words.words[taken++] = word;
    begin = end + 1;
  }
  if (taken > 1) words.count = taken;
}

// Gives the words of the laid-out `line`; a word with white space inside is
// held in its room.
LineWords TakeWords(const char* line, const LineLayout& layout, std::string (&rooms)[kWordsRead]) {
  LineWords words;
  words.count = std::min(layout.space_count + 1, kWordsRead);
  // Without inner white space, every tab leads the first piece.
  std::size_t begin = layout.inner_white ? 0 : layout.tabs;
  for (std::size_t k = 0; k < words.count; ++k) {
    const std::size_t end = k < layout.space_count ? layout.spaces[k] : layout.size;
    const std::string_view piece(line + begin, end - begin);
    words.words[k] = layout.inner_white ? WordOf(piece, rooms[k]) : piece;
    begin = end + 1;
  }
  if (words.count >= 2 && words.words[1].empty() && words.words[0] == "$") {
    TakeDollarWords(line, layout.size, layout.spaces[0], words, rooms);
  }
  return words;
}

// Gives why the line with these words cannot be used, or the empty text.
std::string_view SkipReason(const LineWords& words, bool has_label) {
  const std::string_view first = WordAt(words, 0);
  if (first == "label") {
    return words.count < 2 ? "label line without a name is skipped" : "";
  }
  if (!has_label) return "statement before the first label line is skipped";
  // A "$" with only blanks after it would declare " = 0;", which Lua refuses.
  if (first == "$" && WordAt(words, 1).empty()) return "'$' line without a variable name is skipped";
  if (first == "jump_out" && WordAt(words, 1).empty()) {
    return "jump_out line without a target is skipped";
  }
  return "";
}

// Scratch room for judging a line by its words alone, without storing it.
struct LineJudge {
  std::string line;
  std::string rooms[kWordsRead];
};

// Gives the words of the raw line `raw`, laid out in `judge`'s room.
LineWords JudgeWords(std::string_view raw, LineJudge& judge) {
  const std::size_t room = LayoutRoom(raw);
  if (judge.line.size() < room) judge.line.resize(room);
  const LineLayout layout = LayOutLine(raw, judge.line.data());
  return TakeWords(judge.line.data(), layout, judge.rooms);
}

// Gives true for a line that opens a label: its first word is "label", and
// it has a second.
bool IsLabelLine(const LineWords& words) { return words.count >= 2 && words.words[0] == "label"; }

// Gives true for a white-space byte that a line's first word may hold or
// be cut after: all but the line feed, which ends the line.
bool IsLeadingWhite(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// Gives true when the first byte of `raw` that is no white space is `first`:
// no line whose first word begins otherwise can have that word.
bool FirstByteIs(std::string_view raw, char first) {
  std::size_t at = 0;
  while (at < raw.size() && IsLeadingWhite(raw[at])) ++at;
  return at < raw.size() && raw[at] == first;
}

// Gives true for a byte that a "$" line's variable name can be read at
// without laying the line out: no white space, which words lose, and no "+"
// or "-", after which the layout may put a space.
bool IsPlainNameByte(char c) { return !IsLeadingWhite(c) && c != '+' && c != '-'; }

// Gives the variable name of the raw line `raw` when it has the common shape
// whose words the layout leaves as they are: tabs, "$", one space, the name
// of plain bytes, then the end or a run of spaces that is no multiple of four
// long (so that one stays a space after the runs of four became tabs). Gives
// false for any other line, which must be laid out to be judged.
bool NameOfCommonDollarLine(std::string_view raw, std::string_view& name) {
  std::size_t at = 0;
  while (at < raw.size() && raw[at] == '\t') ++at;
  if (raw.size() - at < 3 || raw[at] != '$' || raw[at + 1] != ' ' || raw[at + 2] == ' ') return false;
  const std::size_t begin = at + 2;
  at = begin;
  while (at < raw.size() && IsPlainNameByte(raw[at])) ++at;
  std::size_t spaces = at;
  while (spaces < raw.size() && raw[spaces] == ' ') ++spaces;
  if (at < raw.size() && (raw[at] != ' ' || (spaces - at) % 4 == 0)) return false;
  name = raw.substr(begin, at - begin);
  return true;
}

// One line of a text, without its line end, and where the next line begins.
struct TextLine {
  std::string_view raw;
  std::size_t next = std::string_view::npos;  // npos for the last line
};

// Gives the line of `text` that begins at `begin`; a carriage return before
// its line feed belongs to the line end.
TextLine LineAt(std::string_view text, std::size_t begin) {
  const std::size_t end = text.find('\n', begin);
  if (end == std::string_view::npos) return {text.substr(begin), end};
  std::string_view raw = text.substr(begin, end - begin);
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  return {raw, end + 1};
}

// The reader's state from line to line.
struct Reader {
  VariableNames* variables = nullptr;  // null: names are not collected
  std::vector<SkippedLine>* skipped = nullptr;
  const LabelSink* sink = nullptr;
  bool has_label = false;
  std::string name;  // the current label's
  // The current label's statements and their texts, up to `used`; the line
  // being read is laid out right after them. Both are reused from label to
  // label, keeping the room the largest needed.
  std::string texts;
  std::size_t used = 0;
  std::vector<BlockStatement> statements;
  std::string word_rooms[kWordsRead];
  std::string second;  // the second word, for a statement form that uses it
  BlockNesting nesting;  // the current label's blocks, as the writer nests them
};

constexpr std::string_view kNameEscaped = "label name holds a quote or backslash that Lua would not read; escaped";

// Gives nothing; hands the current label, now complete, to the sink and
// empties the buffers for the next.
void CloseLabel(Reader& reader) {
  if (!reader.has_label) return;
  (*reader.sink)(LabelView{reader.name, std::string_view(reader.texts.data(), reader.used), reader.statements});
  reader.used = 0;
  reader.statements.clear();
  reader.nesting.blocks.clear();
  reader.nesting.open = 0;
}

// A lone "path_end" would be a bare name in Lua; such a line (tabs, then
// exactly "path_end") becomes a call.
bool IsBarePathEnd(const char* line, std::size_t size, std::uint32_t tabs) {
  return size == tabs + kPathEnd.size() && std::memcmp(line + tabs, kPathEnd.data(), kPathEnd.size()) == 0;
}

// Gives nothing; reads the line `raw` (without its line end) into the reader:
// a label, a statement of the current label, or a skipped line.
void ReadLine(std::string_view raw, std::uint32_t line_number, Reader& reader) {
  if (raw.empty()) return;
  // Before the first label, only a line whose first word is "label" is
  // used; no other first word begins with its first byte, so such a line
  // is skipped without being laid out (it may be the whole file).
  if (!reader.has_label && !FirstByteIs(raw, 'l')) {
    reader.skipped->push_back({line_number, SkipReason({}, false)});
    return;
  }
  // Lines before the first label are laid out at the start of the label buffer
  // too; none of them is kept.
  std::string& buffer = reader.texts;
  BufferedLine line{&buffer, reader.used, 0};
  const std::size_t room = line.begin + LayoutRoom(raw);
  if (buffer.size() < room) buffer.resize(room);
  const LineLayout layout = LayOutLine(raw, buffer.data() + line.begin);
  const LineWords words = TakeWords(buffer.data() + line.begin, layout, reader.word_rooms);

  const std::string_view reason = SkipReason(words, reader.has_label);
  if (!reason.empty()) {
    reader.skipped->push_back({line_number, reason});
    return;
  }
  if (words.words[0] == "label") {
    std::string name = EraseFirst(words.words[1], ":");
    // The name is the key of a Lua string; one that makes none is escaped.
    std::string key = luastring::MendQuotedValue(name);
    if (key != name) {
      reader.skipped->push_back({line_number, kNameEscaped});
      name = std::move(key);
    }
    CloseLabel(reader);
    reader.name = std::move(name);
    reader.has_label = true;
    return;
  }
  if (reader.variables != nullptr && words.words[0] == "$") AddVariableName(*reader.variables, words.words[1]);

  const StatementForm form = SelectStatementForm(words);
  // The words may lie in the line, which the common rewrites change.
  if (UsesSecondWord(form)) reader.second.assign(WordAt(words, 1));
  line.size = ApplyCommonRewrites(buffer.data() + line.begin, layout.size, layout.sites);
  ApplyStatementForm(line, form, reader.second);
  if (IsBarePathEnd(buffer.data() + line.begin, line.size, layout.tabs)) AppendTo(line, "()");
  reader.used = line.begin + line.size;
  reader.statements.push_back({reader.used, layout.tabs, KindOf(form), layout.tabs, false, false});
  const NestingNote note =
      FollowStatement(reader.nesting, reader.statements, line_number, form == StatementForm::Else);
  if (!note.text.empty()) reader.skipped->push_back({line_number, note.text, note.refuses, note.named, note.tabs});
}

}  // namespace

std::string ReasonText(const SkippedLine& skipped) {
  const std::string_view reason = skipped.reason;
  std::string text;
  std::size_t copied = 0;
  for (std::size_t at = reason.find('{'); at != std::string_view::npos; at = reason.find('{', at + 1)) {
    if (at + 2 >= reason.size() || reason[at + 2] != '}') continue;
    const char key = reason[at + 1];
    text.append(reason.substr(copied, at - copied));
    if (key == 't') {
      text += skipped.tabs == 1 ? std::string("a tab") : std::to_string(skipped.tabs) + " tabs";
    } else {
      text += std::to_string(skipped.named[static_cast<std::size_t>(key - '0') % skipped.named.size()]);
    }
    copied = at + 3;
  }
  text.append(reason.substr(copied));
  return text;
}

void MoveOn(SkippedLine& skipped, std::uint32_t offset) {
  skipped.line += offset;
  for (std::uint32_t& named : skipped.named) {
    if (named != 0) named += offset;
  }
}

bool AnyRefuses(const std::vector<SkippedLine>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const SkippedLine& line) { return line.refuses; });
}

std::string_view WithoutByteOrderMark(std::string_view source) {
  if (source.substr(0, kByteOrderMark.size()) == kByteOrderMark) source.remove_prefix(kByteOrderMark.size());
  return source;
}

std::uint32_t ReadLabels(std::string_view text, VariableNames* variables, std::vector<SkippedLine>& skipped,
                         const LabelSink& sink) {
  Reader reader;
  reader.variables = variables;
  reader.skipped = &skipped;
  reader.sink = &sink;
  std::uint32_t line_number = 1;
  for (std::size_t begin = 0;; ++line_number) {
    const TextLine line = LineAt(text, begin);
    ReadLine(line.raw, line_number, reader);
    if (line.next == std::string_view::npos) break;
    begin = line.next;
  }
  CloseLabel(reader);
  return line_number;
}

ReadResult ReadBlocks(std::string_view source) {
  ReadResult result;
  ReadLabels(WithoutByteOrderMark(source), &result.variables, result.skipped, [&result](const LabelView& label) {
    result.labels.push_back(
        {std::string(label.name), std::string(label.texts), {label.statements.begin(), label.statements.end()}});
  });
  return result;
}

std::size_t NextLabelLine(std::string_view text, std::size_t from) {
  std::size_t begin = from;
  if (begin > 0 && begin < text.size() && text[begin - 1] != '\n') {
    begin = text.find('\n', begin);
    if (begin == std::string_view::npos) return text.size();
    ++begin;
  }
  LineJudge judge;
  while (begin < text.size()) {
    const TextLine line = LineAt(text, begin);
    if (FirstByteIs(line.raw, 'l') && IsLabelLine(JudgeWords(line.raw, judge))) return begin;
    if (line.next == std::string_view::npos) break;
    begin = line.next;
  }
  return text.size();
}

VariableNames CollectVariableNames(std::string_view text) {
  VariableNames variables;
  // Every line before the first label line is skipped, and collects nothing.
  const std::size_t label = NextLabelLine(text, 0);
  if (label == text.size()) return variables;
  const std::size_t first = LineAt(text, label).next;
  if (first == std::string_view::npos) return variables;
  // A "$" line's first "$" has only white space before it on its line, so
  // only such a "$" is looked at; each looks back over white space alone,
  // which no earlier "$" looked at, and a line that is read is passed whole.
  LineJudge judge;
  std::size_t search = first;
  while (const void* hit = std::memchr(text.data() + search, '$', text.size() - search)) {
    const auto dollar = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    std::size_t begin = dollar;
    while (begin > first && IsLeadingWhite(text[begin - 1])) --begin;
    if (begin > first && text[begin - 1] != '\n') {
      search = dollar + 1;
      continue;
    }
    const TextLine line = LineAt(text, begin);
    std::string_view name;
    if (NameOfCommonDollarLine(line.raw, name)) {
      AddVariableName(variables, name);
    } else {
      const LineWords words = JudgeWords(line.raw, judge);
      if (words.count >= 2 && words.words[0] == "$" && !words.words[1].empty()) {
        AddVariableName(variables, words.words[1]);
      }
    }
    if (line.next == std::string_view::npos) break;
    search = line.next;
  }
  return variables;
}

}  // namespace blockwalker
