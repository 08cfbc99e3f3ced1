// Follows the statements of a label, one by one, into the "if" blocks the
// writer nests them in, and mends each branch that Lua would not take where
// it stands: one whose block a line short of a tab ended, one with no block
// at all, and one after its block's "else".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "blockwalker/block_statement.h"

namespace blockwalker {

// The deepest nesting of "if" blocks written: Lua 5.4's parser takes about
// 195 levels of nesting in all (LUAI_MAXCCALLS is 200), fewer when the
// engine loads from deep within its own calls, and the brackets of the
// statements inside count as well.
inline constexpr std::size_t kMaxBlockNesting = 100;

// An "if" block of the label being read, open or lately ended.
struct NestedBlock {
  std::uint32_t level = 0;
  std::uint32_t line = 0;  // the line that opened it
  bool has_else = false;   // it takes no further branch
  std::size_t ended_by = 0;      // once ended: the statement that ended it
  std::uint32_t ended_line = 0;  // ... and its line
};

// The blocks open at the last statement followed, outermost first, then
// those that the plain statements since the last "if" or branch ended: a
// branch may still continue one of them.
struct BlockNesting {
  std::vector<NestedBlock> blocks;
  std::size_t open = 0;  // the first `open` of `blocks` are open
  std::uint32_t last_line = 0;  // the line of the statement followed last
};

// Other lines a warning names, by number; 0 where it names none.
using NamedLines = std::array<std::uint32_t, 3>;

// What following a statement found to warn about; an empty text when nothing.
struct NestingNote {
  std::string_view text;  // a fixed text; "{K}" in it stands for the line `named[K]`, "{t}" for `tabs` tabs
  bool refuses = false;   // the nesting is past what Lua takes: no output.lua
  NamedLines named{};
  std::uint32_t tabs = 0;
};

// Gives the note about the last of `statements` (at `line` of the file, an
// "else" when `final_branch`), followed into `nesting`. Sets how the writer
// nests it and, for a branch whose block ended early, the level of the
// statements since then. `statements` are those of one label, each
// followed in turn.
NestingNote FollowStatement(BlockNesting& nesting, std::vector<BlockStatement>& statements, std::uint32_t line,
                            bool final_branch);

}  // namespace blockwalker
