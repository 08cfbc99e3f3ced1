#include "blockwalker/block_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "blockwalker/statement_forms.h"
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
  RewriteSites sites;
};

// What a byte asks of the layout pass; most bytes ask nothing.
enum class ByteRole : unsigned char { Plain, Space, Tab, Operator, Dollar, Parenthesis, CapitalT, CapitalF };

constexpr std::array<ByteRole, 256> MakeByteRoles() {
  std::array<ByteRole, 256> roles{};
  roles[' '] = ByteRole::Space;
  roles['\t'] = ByteRole::Tab;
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
  if (layout.sites.call == std::string_view::npos && at >= 4 && std::memcmp(line + at - 4, "call", 4) == 0) {
    layout.sites.call = at - 4;
  }
}

// Gives what the line holds; writes `raw` to `line` with every "    " made a
// tab and a space put after every "+=" and "-=", in one pass. Four spaces
// are matched in the raw bytes, so the space put after an operator never
// completes a run of them, and the operators are matched after the runs
// are gone: a "+" or "-" followed by "=" is one whatever spaces follow.
// `line` has room for one and a half times the raw bytes.
LineLayout LayOutLine(std::string_view raw, char* line) {
  LineLayout layout;
  const char* const in = raw.data();
  const std::size_t size = raw.size();
  std::size_t write = 0;
  std::size_t read = 0;
  while (read < size) {
    const char c = in[read];
    line[write] = c;
    const ByteRole role = kByteRoles[static_cast<unsigned char>(c)];
    if (role == ByteRole::Plain) {
      ++write;
      ++read;
      continue;
    }
    switch (role) {
      case ByteRole::Space:
        if (size - read >= 4 && in[read + 1] == ' ' && in[read + 2] == ' ' && in[read + 3] == ' ') {
          line[write++] = '\t';
          ++layout.tabs;
          read += 4;
          continue;
        }
        NoteSpace(layout, line, write);
        break;
      case ByteRole::Tab:
        ++layout.tabs;
        break;
      case ByteRole::Operator:
        if (read + 1 < size && in[read + 1] == '=') {
          line[write + 1] = '=';
          line[write + 2] = ' ';
          NoteSpace(layout, line, write + 2);
          write += 3;
          read += 2;
          continue;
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
    ++write;
    ++read;
  }
  layout.size = write;
  return layout;
}

// Gives the words of the laid-out `line`; a word with white space inside is
// held in its room.
LineWords TakeWords(const char* line, const LineLayout& layout, std::string (&rooms)[kWordsRead]) {
  LineWords words;
  words.count = std::min(layout.space_count + 1, kWordsRead);
  std::size_t begin = 0;
  for (std::size_t k = 0; k < words.count; ++k) {
    const std::size_t end = k < layout.space_count ? layout.spaces[k] : layout.size;
    words.words[k] = WordOf(std::string_view(line + begin, end - begin), rooms[k]);
    begin = end + 1;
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
  if (first == "$" && words.count < 2) return "'$' line without a variable name is skipped";
  if (first == "jump_out" && WordAt(words, 1).empty()) {
    return "jump_out line without a target is skipped";
  }
  return "";
}

// The reader's state from line to line.
struct Reader {
  ReadResult result;
  // The current label's texts hold its statements up to `used`; the line
  // being read is laid out right after them. The string keeps the room
  // that the longest line needed, so most lines cost no allocation; it is
  // trimmed when the label is complete.
  std::size_t used = 0;
  std::string before_labels;  // where the lines before the first label are laid out
  std::string word_rooms[kWordsRead];
  std::string second;  // the second word, for a statement form that uses it
  std::string form_line;
  std::string form_room;
};

// Gives nothing; trims the current label's buffers to what they hold once it is complete.
void CloseLabel(Reader& reader) {
  if (reader.result.labels.empty()) return;
  LabelBlock& label = reader.result.labels.back();
  label.texts.resize(reader.used);
  label.texts.shrink_to_fit();
  label.statements.shrink_to_fit();
}

// Gives nothing; makes the buffer at least `size` bytes long.
void EnsureSize(std::string& buffer, std::size_t size) {
  if (buffer.size() < size) buffer.resize(size);
}

// A lone "path_end" would be a bare name in Lua; such a line (tabs, then
// exactly "path_end") becomes a call.
bool IsBarePathEnd(const char* line, std::size_t size, std::uint32_t tabs) {
  return size == tabs + kPathEnd.size() && std::memcmp(line + tabs, kPathEnd.data(), kPathEnd.size()) == 0;
}

void ReadLine(std::string_view raw, std::uint32_t line_number, Reader& reader) {
  if (raw.empty()) return;
  std::vector<LabelBlock>& labels = reader.result.labels;
  const bool has_label = !labels.empty();
  std::string& buffer = has_label ? labels.back().texts : reader.before_labels;
  const std::size_t begin = has_label ? reader.used : 0;
  // A space after every "+=" grows a line by half at most; 2 more for "()".
  EnsureSize(buffer, begin + raw.size() + raw.size() / 2 + 2);
  char* line = buffer.data() + begin;
  const LineLayout layout = LayOutLine(raw, line);
  const LineWords words = TakeWords(line, layout, reader.word_rooms);

  const std::string_view reason = SkipReason(words, has_label);
  if (!reason.empty()) {
    reader.result.skipped.push_back({line_number, std::string(reason)});
    return;
  }
  if (words.words[0] == "label") {
    std::string name = EraseFirst(words.words[1], ":");
    CloseLabel(reader);
    labels.push_back({std::move(name), {}, {}});
    reader.used = 0;
    return;
  }
  if (words.words[0] == "$") AddVariableName(reader.result.variables, words.words[1]);

  const StatementForm form = SelectStatementForm(words);
  const bool rewrites = RewritesLine(form);
  // The words may lie in the line, which the common rewrites change.
  if (rewrites) reader.second.assign(WordAt(words, 1));
  std::size_t size = ApplyCommonRewrites(line, layout.size, layout.sites);
  if (rewrites) {
    reader.form_line.assign(line, size);
    ApplyStatementForm(reader.form_line, form, reader.second, reader.form_room);
    size = reader.form_line.size();
    EnsureSize(buffer, begin + size + 2);
    line = buffer.data() + begin;
    std::memcpy(line, reader.form_line.data(), size);
  }
  if (IsBarePathEnd(line, size, layout.tabs)) {
    std::memcpy(line + size, "()", 2);
    size += 2;
  }
  reader.used = begin + size;
  labels.back().statements.push_back({reader.used, layout.tabs, KindOf(form)});
}

}  // namespace

ReadResult ReadBlocks(std::string_view source) {
  if (source.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    source.remove_prefix(kByteOrderMark.size());
  }
  Reader reader;
  std::uint32_t line_number = 1;
  while (true) {
    const std::size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    ReadLine(line, line_number, reader);
    if (end == std::string_view::npos) break;
    source.remove_prefix(end + 1);
    ++line_number;
  }
  CloseLabel(reader);
  return std::move(reader.result);
}

}  // namespace blockwalker
