// What the reader collects from test.py: labelled lists of statements and
// the names that "$" lines assign.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace blockwalker {

// How a statement takes part in a conditional block. The values are fixed.
enum class StatementKind : std::int32_t {
  If = 0,     // opens a block
  Else = 1,   // a branch of the block at its own depth
  Plain = 3,  // everything else
};

// One statement line after all of its rewrites.
struct BlockStatement {
  std::string text;         // the rewritten line, indentation tabs included
  std::uint32_t depth = 0;  // number of tabs anywhere in text
  StatementKind kind = StatementKind::Plain;
};

// One label line and the statements that follow it.
struct LabelBlock {
  std::string name;
  std::vector<BlockStatement> statements;
};

// The distinct names assigned by "$" lines, in order of first appearance.
struct VariableNames {
  std::vector<std::string> names;
  std::unordered_set<std::string> known;  // the same names, for lookup
};

// Gives true when `name` was new and has been appended to `variables`.
bool AddVariableName(VariableNames& variables, const std::string& name);

}  // namespace blockwalker
