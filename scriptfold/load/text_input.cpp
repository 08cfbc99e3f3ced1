#include "scriptfold/load/text_input.h"

#include "common/line_ends.h"
#include "scriptfold/base/utf8.h"
#include "scriptfold/load/file_reading.h"

namespace scriptfold {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Gives the bytes without a UTF-8 byte-order mark at their very start.
std::string_view WithoutByteOrderMark(std::string_view bytes) {
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  return bytes;
}

// Gives the result of a file that could not be read; says why when it was refused.
LoadResult NotRead(const inputfile::InputRead& read) {
  LoadResult result;
  result.status = LoadStatus::NotOpened;
  result.refusal = inputfile::ProblemText(read.problem, read.size);
  return result;
}

// Calls `take` with every line of `text`: lines end at a line feed, a
// carriage return directly before it belongs to the line end, and a line
// feed at the very end starts no further line. `take` also gets the
// 1-based line number.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
  std::size_t start = 0;
  std::uint32_t number = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::size_t stop = end;
    if (next != end && stop > start && text[stop - 1] == '\r') --stop;
    take(text.substr(start, stop - start), ++number);
    start = next;
  }
}

}  // namespace

LineList ParseListText(std::string_view bytes, std::vector<std::uint32_t>* numbers) {
  bytes = WithoutByteOrderMark(bytes);
  std::string decoded;
  std::string_view text = bytes;
  if (!IsValidUtf8(bytes)) {
    decoded = Latin1ToUtf8(bytes);
    text = decoded;
  }
  LineList lines;
  ForEachLine(text, [&](std::string_view line, std::uint32_t number) {
    if (line.size() >= 2 && line[0] == '/' && line[1] == '/') return;
    lines.emplace_back(line);
    if (numbers) numbers->push_back(number);
  });
  return lines;
}

LoadResult LoadListFile(const std::string& path, LineList& list, std::vector<std::uint32_t>* numbers) {
  std::string content;
  const inputfile::InputRead read = ReadWholeFile(path, content);
  if (read.problem != inputfile::InputProblem::None) return NotRead(read);
  LoadResult result;
  result.loneCarriageReturnLine = lineends::FirstLoneCarriageReturnLine(content);
  LineList lines = ParseListText(content, numbers);
  for (std::string& line : lines) list.push_back(std::move(line));
  return result;
}

LoadResult ParseScriptText(std::string bytes, ScriptLines& script) {
  script = {};
  script.text = std::move(bytes);
  const std::string_view text = WithoutByteOrderMark(script.text);
  std::size_t badOffset = 0;
  if (!IsValidUtf8(text, &badOffset)) {
    std::uint32_t line = 1;
    for (std::size_t k = 0; k < badOffset; ++k) line += text[k] == '\n';
    LoadResult result;
    result.status = LoadStatus::InvalidUtf8;
    result.badLine = line;
    return result;
  }
  ForEachLine(text, [&](std::string_view line, std::uint32_t number) {
    if (line.empty()) return;
    script.lines.push_back(line);
    script.numbers.push_back(number);
  });
  LoadResult result;
  result.loneCarriageReturnLine = lineends::FirstLoneCarriageReturnLine(text);
  return result;
}

LoadResult LoadScriptFile(const std::string& path, ScriptLines& script) {
  std::string content;
  const inputfile::InputRead read = ReadWholeFile(path, content);
  if (read.problem != inputfile::InputProblem::None) return NotRead(read);
  return ParseScriptText(std::move(content), script);
}

}  // namespace scriptfold
