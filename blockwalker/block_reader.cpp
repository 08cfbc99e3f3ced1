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

// No reader decision looks past a line's third word.
constexpr std::size_t kWordsRead = 3;

// `words` is a buffer reused from line to line.
void ReadLine(std::string_view raw, std::uint32_t line_number, std::vector<std::string>& words, ReadResult& result) {
  if (raw.empty()) return;
  std::string line(raw);
  ReplaceAllIn(line, "    ", "\t");
  ReplaceAllIn(line, "+=", "+= ");
  ReplaceAllIn(line, "-=", "-= ");
  SplitWords(line, ' ', words, kWordsRead);

  const std::string_view reason = SkipReason(words, !result.labels.empty());
  if (!reason.empty()) {
    result.skipped.push_back({line_number, std::string(reason)});
    return;
  }
  if (words[0] == "label") {
    result.labels.push_back({EraseFirst(words[1], ":"), {}});
    return;
  }
  if (words[0] == "$") AddVariableName(result.variables, words[1]);

  ApplyCommonRewritesIn(line);
  BlockStatement statement;
  statement.depth = static_cast<std::uint32_t>(CountCharacter(line, '\t'));
  FormedStatement formed = ApplyStatementForm(std::move(line), words);
  statement.kind = formed.kind;
  statement.text = std::move(formed.text);
  // A lone "path_end" would be a bare name in Lua; make it a call.
  if (IsBarePathEnd(statement.text)) statement.text.append("()");
  result.labels.back().statements.push_back(std::move(statement));
}

}  // namespace

ReadResult ReadBlocks(std::string_view source) {
  if (source.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    source.remove_prefix(kByteOrderMark.size());
  }
  ReadResult result;
  std::vector<std::string> words;
  std::uint32_t line_number = 1;
  while (true) {
    const std::size_t end = source.find('\n');
    std::string_view line = source.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    ReadLine(line, line_number, words, result);
    if (end == std::string_view::npos) break;
    source.remove_prefix(end + 1);
    ++line_number;
  }
  return result;
}

}  // namespace blockwalker
