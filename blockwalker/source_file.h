// Loading the input file whole, as bytes.
#pragma once

#include <optional>
#include <string>

#include "blockwalker/byte_buffer.h"

namespace blockwalker {

// Gives every byte of the file at `path`, or nothing when it cannot be
// opened or read.
std::optional<ByteBuffer> LoadSource(const std::string& path);

}  // namespace blockwalker
