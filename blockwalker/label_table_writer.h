// Turns the collected labels and variable names into the Lua module
// output.lua: a header, one declaration per variable and the LABELS table.
// Every "path_end;" of the module becomes "path_end();" as the text is made.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "blockwalker/block_statement.h"
#include "blockwalker/byte_buffer.h"

namespace blockwalker {

// How the module's line ends are written: as in the text ("\n"), or as
// output.lua holds them ("\r\n"). No name or statement text holds a line
// feed, so the line ends are the only bytes that differ.
enum class LineEnd { Lf, CrLf };

// Module bytes being appended to a buffer: a cursor into its room, which is
// grown ahead of the cursor; the buffer's size is set when done.
struct ModuleWriter {
  ByteBuffer* out = nullptr;
  char* at = nullptr;
  char* end = nullptr;
  bool crlf = false;
};

// Gives a writer that appends to `out`, with room for `expected` bytes to begin with.
ModuleWriter StartWriting(ByteBuffer& out, LineEnd line_end, std::size_t expected);

// Gives nothing; sets the buffer's size to include the bytes written.
void FinishWriting(ModuleWriter& w);

// Gives nothing; writes the module's head: the header, one declaration per
// name of `variables` and the blank lines before the labels.
void PutModuleHead(ModuleWriter& w, const VariableNames& variables);

// Where the writer put a label in its buffer (offsets from the buffer's
// start), for the form written past Lua's bound on functions.
struct LabelMarks {
  std::size_t key_begin = 0;  // the label's key, its quotes included
  std::size_t key_end = 0;
  std::size_t end = 0;      // past the label's closing "};"
  std::size_t entries = 0;  // how many function entries it has
};

// Where the writer put the labels of a buffer and their function entries.
struct FunctionMarks {
  std::vector<LabelMarks> labels;
  std::vector<std::size_t> entries;  // where each function entry begins (its line end), in order
};

// Gives nothing; writes the LABELS entry of `label`, its conditional blocks
// nested (by each statement's level) and closed, and appends to `console`
// one "nadas" per function entry when the label is named "R28"; notes where
// its pieces lie in `marks` unless it is null.
void PutLabelEntry(ModuleWriter& w, const LabelView& label, std::string& console, FunctionMarks* marks = nullptr);

// A conditional block's Lua text and where the label's statements go on.
struct BuiltBlock {
  std::string text;
  std::size_t next = 0;  // the statement that closed the block, or the count of statements
};

// Gives the text of the block opened by the If statement at `start` of
// `label` (or by a branch there, after an "if false then"), its nested
// blocks and branches closed by "end" lines; a branch marked guarded ends
// its block and follows an "if false then" of its own.
BuiltBlock BuildBlock(const LabelBlock& label, std::size_t start);

// The module text and what writing it prints on standard output.
struct LabelTable {
  std::string lua;      // with "\n" line ends
  std::string console;  // one "nadas" per function entry of a label named "R28"
};

// Gives the whole module text for `labels` and `variables`, in the form
// past Lua's bound on functions when it has more (function_bound.h).
LabelTable ComposeLabelTable(const std::vector<LabelBlock>& labels, const VariableNames& variables);

}  // namespace blockwalker
