// Reads the text of test.py into labelled statement lists and the names
// that "$" lines assign.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "blockwalker/block_nesting.h"
#include "blockwalker/block_statement.h"

namespace blockwalker {

// A line the reader warns about: one it could not use and skipped, one it
// mended, or one that keeps output.lua from being written at all.
struct SkippedLine {
  std::uint32_t line = 0;  // 1-based line number in the text read
  // A fixed text of the reader; "{K}" in it stands for the line `named[K]`,
  // "{t}" for `tabs` tabs.
  std::string_view reason;
  bool refuses = false;  // no output.lua may be written for the file
  NamedLines named{};    // other lines the reason names, numbered as `line`
  std::uint32_t tabs = 0;
};

// Gives the reason of `skipped` with the lines it names filled in.
std::string ReasonText(const SkippedLine& skipped);

// Gives nothing; numbers the lines of `skipped` `offset` further on, as
// they lie in a longer text.
void MoveOn(SkippedLine& skipped, std::uint32_t offset);

// Gives true when one of `lines` keeps output.lua from being written.
bool AnyRefuses(const std::vector<SkippedLine>& lines);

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

// Gives `source` without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view source);

// What the reader hands on each label to once the label is complete; the
// view holds only until it returns.
using LabelSink = std::function<void(const LabelView&)>;

// Gives the number of lines of `text` (test.py without its byte-order mark,
// or a stretch of it that starts at a label line) and hands each label to
// `sink`; appends the names "$" lines assign to `variables` unless it is
// null, and each line skipped, numbered from 1 at the start of `text`, to
// `skipped`.
std::uint32_t ReadLabels(std::string_view text, VariableNames* variables, std::vector<SkippedLine>& skipped,
                         const LabelSink& sink);

// Gives the names that "$" lines assign in `text` (test.py without its
// byte-order mark), in order of first appearance: what reading it whole
// collects, found without rewriting any other line.
VariableNames CollectVariableNames(std::string_view text);

// Gives where the first label line of `text` (test.py without its
// byte-order mark) that starts at or after `from` begins, or the size of
// `text` when there is none.
std::size_t NextLabelLine(std::string_view text, std::size_t from);

}  // namespace blockwalker
