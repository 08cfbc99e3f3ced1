#include "blockwalker/source_file.h"

#include "common/input_file.h"
#include "common/line_ends.h"

namespace blockwalker {

namespace {

// Gives the line "PATH[:LINE]: warning: TEXT" and its line end.
std::string WarningLine(const std::string& path, std::uint32_t line, std::string_view text) {
  std::string warning = path;
  if (line != 0) warning += ':' + std::to_string(line);
  warning += ": warning: ";
  warning += text;
  warning += '\n';
  return warning;
}

}  // namespace

LoadedSource LoadSource(const std::string& path) {
  LoadedSource source;
  // The room is not cleared: the read fills it.
  const inputfile::InputRead read = inputfile::ReadInput(path, [&source](std::size_t capacity, std::size_t kept) {
    source.bytes.size = kept;
    ReserveBytes(source.bytes, capacity);
    return source.bytes.data.get();
  });
  if (read.problem != inputfile::InputProblem::None) {
    const std::string why = inputfile::ProblemText(read.problem, read.size);
    if (!why.empty()) source.warnings = WarningLine(path, 0, why);
    source.bytes = {};
    return source;
  }
  source.bytes.size = static_cast<std::size_t>(read.size);
  source.read = true;
  const std::uint32_t line = lineends::FirstLoneCarriageReturnLine(BytesOf(source.bytes));
  if (line != 0) source.warnings = WarningLine(path, line, lineends::kLoneCarriageReturnText);
  return source;
}

}  // namespace blockwalker
