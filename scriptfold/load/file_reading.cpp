/*
 * Lets the reader fill the caller's string directly, through a callback that resizes it on
 * request.
 */
#include "scriptfold/load/file_reading.h"

namespace scriptfold {

inputfile::InputRead ReadWholeFile(const std::string& path, std::string& content) {
  content.clear();
  const inputfile::InputRead read = inputfile::ReadInput(path, [&content](std::size_t capacity, std::size_t) {
    content.resize(capacity);
    return content.data();
  });
  // Cuts off unused capacity; a failed read leaves `content` empty.
  content.resize(read.problem == inputfile::InputProblem::None ? static_cast<std::size_t>(read.size) : 0);
  return read;
}

}  // namespace scriptfold
