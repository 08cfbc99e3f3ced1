// What the reader collects from test.py: labelled lists of statements and
// the names that "$" lines assign.
#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace blockwalker {

// How a statement takes part in a conditional block. The values are fixed.
enum class StatementKind : std::int32_t {
  If = 0,     // opens a block
  Else = 1,   // a branch of the block at its own depth
  Plain = 3,  // everything else
};

// One statement line after all of its rewrites. Its text (indentation tabs
// included) lies in its label's texts, from the end of the statement before
// it up to `end`.
struct BlockStatement {
  std::size_t end = 0;
  std::uint32_t depth = 0;  // number of tabs anywhere in the text
  StatementKind kind = StatementKind::Plain;
  // The depth the writer nests the statement at: its own, or one below the
  // block it is taken into when it lacks the tab that would keep it there.
  std::uint32_t level = 0;
  bool final_branch = false;  // an "else": its block takes no branch after it
  // A branch that no open block can take: it follows an "if false then" of
  // its own, the block it would continue ended first.
  bool guarded = false;
};

// One label line and the statements that follow it. Their texts are held
// one after another in one string, not in a string each: a large file has
// millions of short statements.
struct LabelBlock {
  std::string name;
  std::string texts;
  std::vector<BlockStatement> statements;
};

// A label as the writer reads it: its name, its statements and their texts,
// held by a LabelBlock or by the reader's buffers while the label is new.
struct LabelView {
  std::string_view name;
  std::string_view texts;
  std::span<const BlockStatement> statements;
};

// Gives a view of `label`.
LabelView ViewOf(const LabelBlock& label);

// Gives the rewritten text of statement `index` of `label`.
std::string_view StatementText(const LabelView& label, std::size_t index);

// Gives the rewritten text of statement `index` of `label`.
std::string_view StatementText(const LabelBlock& label, std::size_t index);

// Gives nothing; appends a statement with this text, depth and kind to
// `label`, nested at its own depth.
void AddStatement(LabelBlock& label, std::string_view text, std::uint32_t depth, StatementKind kind);

// Gives nothing; appends a statement with this text and the depth, kind and
// nesting of `shape` to `label`.
void AddStatement(LabelBlock& label, std::string_view text, const BlockStatement& shape);

// Hashes a name held as a string or a view alike, so that a name is looked
// up without being copied.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// The distinct names assigned by "$" lines, in order of first appearance.
struct VariableNames {
  std::vector<std::string> names;
  std::unordered_set<std::string, NameHash, std::equal_to<>> known;  // the same names, for lookup
};

// Gives true when `name` was new and has been appended to `variables`.
bool AddVariableName(VariableNames& variables, std::string_view name);

}  // namespace blockwalker
