// Reads the text of test.py into labelled statement lists and the names
// that "$" lines assign.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "blockwalker/block_statement.h"

namespace blockwalker {

// A line the reader could not use and skipped.
struct SkippedLine {
  std::uint32_t line = 0;  // 1-based line number in the file
  std::string reason;
};

// Everything the reader collects from one file.
struct ReadResult {
  std::vector<LabelBlock> labels;
  VariableNames variables;
  std::vector<SkippedLine> skipped;
};

// Gives the labels, variable names and skipped lines of `source`, the whole
// content of test.py (a leading UTF-8 byte-order mark is ignored, and a
// carriage return before a line feed belongs to the line end).
ReadResult ReadBlocks(std::string_view source);

}  // namespace blockwalker
