// Turns the collected labels and variable names into the Lua module
// output.lua: a header, one declaration per variable and the LABELS table.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "blockwalker/block_statement.h"

namespace blockwalker {

// A conditional block's Lua text and where the label's statements go on.
struct BuiltBlock {
  std::string text;
  std::size_t next = 0;  // the statement that closed the block, or the count of statements
};

// The module text and what writing it prints on standard output.
struct LabelTable {
  std::string lua;      // with "\n" line ends
  std::string console;  // one "nadas" per function entry of a label named "R28"
};

// Gives the text of the block opened by the If statement at `start` of
// `label`, its nested blocks and branches closed by "end" lines.
BuiltBlock BuildBlock(const LabelBlock& label, std::size_t start);

// Gives the whole module text for `labels` and `variables`, after the final
// "path_end;" -> "path_end();" rewrite.
LabelTable ComposeLabelTable(const std::vector<LabelBlock>& labels, const VariableNames& variables);

// Whether output.lua was written, and what the run prints on standard output.
struct WrittenTable {
  bool written = false;
  std::string console;  // the label table's console text, then "Failed to write: output.lua\n" on failure
};

// Gives whether the module was written in full to "output.lua" (CR LF line
// ends; an existing file is replaced only then) and the text to print.
WrittenTable WriteLabelTable(const std::vector<LabelBlock>& labels, const VariableNames& variables);

}  // namespace blockwalker
