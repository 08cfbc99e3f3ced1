/*
 * Loads a whole file into a byte buffer and gathers warnings as text for the caller to print. The
 * reader asks for room through a callback, and the final size is set once it succeeds. Only then
 * are the bytes scanned for a lone carriage return, which warns but does not refuse the file.
 */
#include "blockwalker/source_file.h"

#include <charconv>

#include "common/input_file.h"
#include "common/line_ends.h"

namespace blockwalker {

void AppendWarning(std::string& to, std::string_view path, std::uint32_t line, std::string_view text) {
  to.append(path);
  if (line != 0) {
    // The largest 32-bit line number, 4294967295, has ten digits, so the conversion always fits.
    char number[16];
    to += ':';
    to.append(number, std::to_chars(number, number + sizeof number, line).ptr);
  }
  to += ": warning: ";
  to.append(text);
  to += '\n';
}

LoadedSource LoadSource(const std::string& path) {
  LoadedSource source;
  // The room is not cleared: the read fills it.
  const inputfile::InputRead read = inputfile::ReadInput(path, [&source](std::size_t capacity, std::size_t kept) {
    source.bytes.size = kept;
    ReserveBytes(source.bytes, capacity);
    // Fetched after reserving, as growing may move the bytes.
    return source.bytes.data.get();
  });
  if (read.problem != inputfile::InputProblem::None) {
    const std::string why = inputfile::ProblemText(read.problem, read.size);
    if (!why.empty()) AppendWarning(source.warnings, path, 0, why);
    source.bytes = {};
    return source;
  }
  source.bytes.size = static_cast<std::size_t>(read.size);
  source.read = true;
  const std::uint32_t line = lineends::FirstLoneCarriageReturnLine(BytesOf(source.bytes));
  if (line != 0) AppendWarning(source.warnings, path, line, lineends::kLoneCarriageReturnText);
  return source;
}

}  // namespace blockwalker
