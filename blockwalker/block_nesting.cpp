#include "blockwalker/block_nesting.h"

#include <algorithm>
#include <string_view>

namespace blockwalker {

namespace {

constexpr std::string_view kTooDeep =
    "'if' block nested more than 100 deep, past what Lua's parser takes; output.lua is not written";
static_assert(kMaxBlockNesting == 100, "the warning names the nesting");

// Gives nothing; ends the open blocks that a statement of `level` at
// statement `index`, `line`, ends: those deeper, and the one at its own
// level unless `keeps_own` (a branch of it).
void EndBlocks(BlockNesting& nesting, std::uint32_t level, bool keeps_own, std::size_t index, std::uint32_t line) {
  while (nesting.open > 0) {
    NestedBlock& block = nesting.blocks[nesting.open - 1];
    if (level > block.level || (keeps_own && level == block.level)) return;
    block.ended_by = index;
    block.ended_line = line;
    --nesting.open;
  }
}

// The notes on mended branches, for an "elif" and for an "else".
constexpr std::string_view kContinuesOne[] = {
    "'elif' without an open block: line {0} lacks {t}, which ended the block of line {1} early; the 'elif' "
    "continues that block, with line {0} taken into it",
    "'else' without an open block: line {0} lacks {t}, which ended the block of line {1} early; the 'else' "
    "continues that block, with line {0} taken into it"};
constexpr std::string_view kContinuesMore[] = {
    "'elif' without an open block: line {0} lacks {t}, which ended the block of line {1} early; the 'elif' "
    "continues that block, with lines {0} to {2} taken into it",
    "'else' without an open block: line {0} lacks {t}, which ended the block of line {1} early; the 'else' "
    "continues that block, with lines {0} to {2} taken into it"};
constexpr std::string_view kNoBlock[] = {
    "'elif' without an open block to continue; it follows an \"if false then\" of its own, so it is tested as an "
    "'if'",
    "'else' without an open block to continue; it follows an \"if false then\" of its own, so it always runs"};
constexpr std::string_view kAfterElse[] = {
    "'elif' after the 'else' of the block of line {0}; that block ends before it; it follows an \"if false then\" "
    "of its own, so it is tested as an 'if'",
    "'else' after the 'else' of the block of line {0}; that block ends before it; it follows an \"if false then\" "
    "of its own, so it always runs"};

// Gives the note for the branch last of `statements`, at `line`, that no
// open block takes; continues the block at its level that the plain lines
// before it ended, or gives the branch an "if false then" of its own.
NestingNote FollowLoneBranch(BlockNesting& nesting, std::vector<BlockStatement>& statements, std::uint32_t line) {
  BlockStatement& branch = statements.back();
  const std::uint32_t level = branch.level;
  // The blocks left are a nesting as it stood, so their levels rise.
  const auto ended = std::lower_bound(nesting.blocks.begin(), nesting.blocks.end(), level,
                                      [](const NestedBlock& block, std::uint32_t at) { return block.level < at; });
  if (ended != nesting.blocks.end() && ended->level == level && !ended->has_else) {
    // The lines since the one that ended it are taken into it, at the
    // level of its body: none of them is an "if" or a branch.
    const std::size_t from = ended->ended_by;
    const std::uint32_t lacking = level + 1 - statements[from].level;
    for (std::size_t k = from; k + 1 < statements.size(); ++k) {
      statements[k].level = std::max(statements[k].level, level + 1);
    }
    nesting.open = static_cast<std::size_t>(ended - nesting.blocks.begin()) + 1;
    ended->has_else = branch.final_branch;
    const std::uint32_t last = nesting.last_line;
    const bool one = last == ended->ended_line;
    return {(one ? kContinuesOne : kContinuesMore)[branch.final_branch], false, {ended->ended_line, ended->line, last},
            lacking};
  }
  branch.guarded = true;
  nesting.blocks.assign(1, NestedBlock{level, line, branch.final_branch, 0, 0});
  nesting.open = 1;
  return {kNoBlock[branch.final_branch], false, {}, 0};
}

// Gives the note for the branch last of `statements`, at `line`.
NestingNote FollowBranch(BlockNesting& nesting, std::vector<BlockStatement>& statements, std::uint32_t line) {
  BlockStatement& branch = statements.back();
  EndBlocks(nesting, branch.level, true, statements.size() - 1, line);
  if (nesting.open == 0) return FollowLoneBranch(nesting, statements, line);
  // A branch deeper than the innermost block is its body text, which Lua
  // takes as a branch of that block all the same.
  NestedBlock& block = nesting.blocks[nesting.open - 1];
  if (!block.has_else) {
    block.has_else = branch.final_branch;
    return {};
  }
  branch.guarded = true;
  const std::uint32_t opened = block.line;
  block.line = line;
  block.has_else = branch.final_branch;
  return {kAfterElse[branch.final_branch], false, {opened, 0, 0}, 0};
}

// Gives the note for the last of `statements`, at `line`.
NestingNote Follow(BlockNesting& nesting, std::vector<BlockStatement>& statements, std::uint32_t line,
                   bool final_branch) {
  BlockStatement& statement = statements.back();
  const std::size_t index = statements.size() - 1;
  if (statement.kind == StatementKind::Plain) {
    EndBlocks(nesting, statement.level, false, index, line);
    return {};
  }
  if (statement.kind == StatementKind::If) {
    EndBlocks(nesting, statement.level, false, index, line);
    nesting.blocks.resize(nesting.open);
    nesting.blocks.push_back({statement.level, line, false, 0, 0});
    ++nesting.open;
    if (nesting.open == kMaxBlockNesting + 1) return {kTooDeep, true, {}, 0};
    return {};
  }
  statement.final_branch = final_branch;
  NestingNote note = FollowBranch(nesting, statements, line);
  // The blocks ended before the branch can be continued no more.
  nesting.blocks.resize(nesting.open);
  return note;
}

}  // namespace

NestingNote FollowStatement(BlockNesting& nesting, std::vector<BlockStatement>& statements, std::uint32_t line,
                            bool final_branch) {
  NestingNote note = Follow(nesting, statements, line, final_branch);
  nesting.last_line = line;
  return note;
}

}  // namespace blockwalker
