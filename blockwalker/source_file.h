// Loading the input file whole, as bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "blockwalker/byte_buffer.h"

namespace blockwalker {

// What loading test.py gave.
struct LoadedSource {
  bool read = false;
  ByteBuffer bytes;      // every byte of the file, when read
  std::string warnings;  // "PATH: warning: TEXT" lines: why the file was refused, or where a
                         // carriage return without a line feed joins its lines
};

// Gives the bytes of the file at `path`; it is not read when it cannot be
// opened or read, or is no regular file (a FIFO or a device is refused at
// once), or is larger than the input size limit.
LoadedSource LoadSource(const std::string& path);

// Gives nothing; appends "PATH:LINE: warning: TEXT" and a line end to `to`
// ("PATH: warning: TEXT" for line 0, a remark about the whole file).
void AppendWarning(std::string& to, std::string_view path, std::uint32_t line, std::string_view text);

}  // namespace blockwalker
