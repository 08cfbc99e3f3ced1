#include "blockwalker/block_reader.h"

#include "blockwalker/statement_forms.h"
#include "blockwalker/text_operations.h"

namespace blockwalker {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// True for a text made of zero or more tabs followed by exactly "path_end".
bool IsBarePathEnd(std::string_view text) {
  const std::size_t first = text.find_first_not_of('\t');
  return first != std::string_view::npos && text.substr(first) == "path_end";
}

// Gives why the line with these words cannot be used, or the empty text.
std::string_view SkipReason(const std::vector<std::string>& words, bool has_label) {
  const std::string_view first = WordAt(words, 0);
  if (first == "label") {
    return words.size() < 2 ? "label line without a name is skipped" : "";
  }
  if (!has_label) return "statement before the first label line is skipped";
  if (first == "$" && words.size() < 2) return "'$' line without a variable name is skipped";
  if (first == "jump_out" && WordAt(words, 1).empty()) {
    return "jump_out line without a target is skipped";
  }
  return "";
}

struct Substitution {
  std::string_view find;
  std::string_view put;
  char key;  // a byte of `find`: a line without it is not searched
};

// No reader decision looks past a line's third word.
constexpr std::size_t kWordsRead = 3;

// Buffers reused from line to line, so that a line costs no allocation.
struct LineScratch {
  std::string line;
  std::vector<std::string> words;
};

// Gives nothing; releases the spare room of the label's buffers once the
// label is complete.
void CloseLabel(LabelBlock& label) {
  label.texts.shrink_to_fit();
  label.statements.shrink_to_fit();
}

void ReadLine(std::string_view raw, std::uint32_t line_number, LineScratch& scratch, ReadResult& result) {
  if (raw.empty()) return;
  std::string& line = scratch.line;
  std::vector<std::string>& words = scratch.words;
  line.assign(raw);
  // Which bytes the line holds, so that rewrites of texts it cannot hold are
  // skipped without a search; kept up to date with the bytes put in.
  ByteSet bytes = BytesOf(line);
  constexpr Substitution kLayoutRewrites[] = {{"    ", "\t", ' '}, {"+=", "+= ", '+'}, {"-=", "-= ", '-'}};
  for (const Substitution& step : kLayoutRewrites) {
    if (Holds(bytes, step.key) && ReplaceAllIn(line, step.find, step.put)) AddBytes(bytes, step.put);
  }
  SplitWords(line, ' ', words, kWordsRead);

  const std::string_view reason = SkipReason(words, !result.labels.empty());
  if (!reason.empty()) {
    result.skipped.push_back({line_number, std::string(reason)});
    return;
  }
  if (words[0] == "label") {
    if (!result.labels.empty()) CloseLabel(result.labels.back());
    result.labels.push_back({EraseFirst(words[1], ":"), {}, {}});
    return;
  }
  if (words[0] == "$") AddVariableName(result.variables, words[1]);

  ApplyCommonRewritesIn(line, bytes);
  const auto depth = static_cast<std::uint32_t>(CountCharacter(line, '\t'));
  const StatementKind kind = ApplyStatementForm(line, words);
  // A lone "path_end" would be a bare name in Lua; make it a call.
  if (IsBarePathEnd(line)) line.append("()");
  AddStatement(result.labels.back(), line, depth, kind);
}

}  // namespace

ReadResult ReadBlocks(std::string_view source) {
  if (source.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    source.remove_prefix(kByteOrderMark.size());
  }
  ReadResult result;
  LineScratch scratch;
  std::uint32_t line_number = 1;
  while (true) {
    const std::size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    ReadLine(line, line_number, scratch, result);
    if (end == std::string_view::npos) break;
    source.remove_prefix(end + 1);
    ++line_number;
  }
  if (!result.labels.empty()) CloseLabel(result.labels.back());
  return result;
}

}  // namespace blockwalker
