// Converting the whole of test.py into the bytes of output.lua. The text is
// cut at label lines into stretches, which are read and rendered on several
// threads at once and handed on in file order, a few at a time; the names
// the module declares first are collected beforehand by a pass of their own.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "blockwalker/block_reader.h"
#include "blockwalker/byte_buffer.h"
#include "blockwalker/label_table_writer.h"

namespace blockwalker {

// How a conversion divides its work.
struct ConversionOptions {
  // A stretch ends at the first label line that begins this many bytes or
  // more after its own start.
  std::size_t stretch_bytes = 1 << 20;
  // Threads that read and render, the calling one among them; 0: one per
  // core, up to eight.
  unsigned threads = 0;
};

// A piece of output.lua, handed on in file order.
struct ConvertedStretch {
  ByteBuffer bytes;                  // as output.lua holds them (CR LF line ends)
  std::string console;               // what the piece prints on standard output
  std::vector<SkippedLine> skipped;  // the lines skipped, numbered in the whole file
  FunctionMarks marks;               // where its labels and their entries lie in `bytes`
};

// Gives nothing; hands `emit` the pieces of output.lua for `source`, the
// whole content of test.py, in order: first the head (header and
// declarations), then one piece per stretch, and a last one that closes the
// form past Lua's bound on functions (function_bound.h) when the file needs
// it. While it is not yet known whether it does, stretches are held back. What an emitted piece holds may
// be moved away; the room of its bytes left there is used again. An
// exception thrown while converting or emitting stops the other threads and
// is passed on.
void ConvertSource(std::string_view source, const ConversionOptions& options,
                   const std::function<void(ConvertedStretch&)>& emit);

// Whether output.lua was written, and what the run prints on standard output.
struct ConversionResult {
  bool written = false;
  std::string console;  // the "nadas" of the label table, then "Failed to write: PATH\n" on failure
};

// Gives whether the module for `source` was written in full to `output_path`
// (an existing file is replaced only then, and never when a line refuses
// it) and the text to print; writes a warning "SOURCE_NAME:LINE: warning:
// TEXT" per skipped, mended or refusing line to `warnings`, in line order.
ConversionResult ConvertToFile(std::string_view source, const std::string& output_path, std::string_view source_name,
                               std::FILE* warnings, const ConversionOptions& options = {});

}  // namespace blockwalker
