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

std::string_view BranchName(bool final_branch) { return final_branch ? "'else'" : "'elif'"; }

// Gives what a branch that follows an "if false then" of its own does.
std::string_view GuardedMeaning(bool final_branch) {
  return final_branch ? "; it follows an \"if false then\" of its own, so it always runs"
                      : "; it follows an \"if false then\" of its own, so it is tested as an 'if'";
}

// Gives the note for a branch that continues the block of line `opened`,
// which line `ended_line`, `lacking` tabs short, ended before it; the lines
// from there to `last` are taken into the block.
std::string ContinueNote(bool final_branch, std::uint32_t opened, std::uint32_t ended_line, std::uint32_t lacking,
                         std::uint32_t last) {
  std::string text(BranchName(final_branch));
  text += " without an open block: line " + std::to_string(ended_line) + " lacks ";
  text += lacking == 1 ? std::string("a tab") : std::to_string(lacking) + " tabs";
  text += ", which ended the block of line " + std::to_string(opened) + " early; the ";
  text += BranchName(final_branch);
  text += " continues that block, with ";
  text += last == ended_line ? "line " + std::to_string(last)
                             : "lines " + std::to_string(ended_line) + " to " + std::to_string(last);
  text += " taken into it";
  return text;
}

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
    return {ContinueNote(branch.final_branch, ended->line, ended->ended_line, lacking, nesting.last_line), false};
  }
  branch.guarded = true;
  nesting.blocks.assign(1, NestedBlock{level, line, branch.final_branch, 0, 0});
  nesting.open = 1;
  std::string text(BranchName(branch.final_branch));
  text += " without an open block to continue";
  text += GuardedMeaning(branch.final_branch);
  return {std::move(text), false};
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
  std::string text(BranchName(branch.final_branch));
  text += " after the 'else' of the block of line " + std::to_string(block.line) + "; that block ends before it";
  text += GuardedMeaning(branch.final_branch);
  block.line = line;
  block.has_else = branch.final_branch;
  return {std::move(text), false};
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
    if (nesting.open == kMaxBlockNesting + 1) return {std::string(kTooDeep), true};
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
