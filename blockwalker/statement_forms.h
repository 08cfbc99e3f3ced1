// The per-line rewrites of a statement: the common substitutions every
// statement gets, then the one statement form its words select.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "blockwalker/block_statement.h"
#include "blockwalker/text_operations.h"

namespace blockwalker {

// The words a line is judged by: its first three pieces cut at spaces, each
// with its white space removed (fewer when the line has fewer spaces).
struct LineWords {
  std::string_view words[3];
  std::size_t count = 0;
};

// Gives the word at `index` (counted from 0), or the empty word when
// the line has fewer words.
inline std::string_view WordAt(const LineWords& words, std::size_t index) {
  return index < words.count ? words.words[index] : std::string_view();
}

// Where the common substitutions act on a line, as found while it was laid
// out (before any of them).
struct RewriteSites {
  std::size_t dollar = std::string_view::npos;  // the first "$"
  std::size_t call = std::string_view::npos;    // the first "call "
  bool parenthesis = false;                     // the line holds a "("
  bool capitalT = false;                        // ... a "T"
  bool capitalF = false;                        // ... an "F"
};

// Gives the new size of the line held in the first `size` bytes of `text`
// after the common substitutions ("$" and "call " erased, " (" tightened,
// Python truth values turned into Lua ones), made in place, one after the
// other; `sites` must be those of the line.
std::size_t ApplyCommonRewrites(char* text, std::size_t size, const RewriteSites& sites);

// The statement forms, in the order their conditions are tried.
enum class StatementForm {
  JumpOut,             // "jump_out TARGET": the target becomes a string argument
  If,                  // "if": opens a block
  PathEndCall,         // a second word "path_end": left as it is
  Else,                // "else:": a branch
  Elif,                // "elif": a branch with a condition
  CompoundAssignment,  // a third word "+=" or "-="
  Other,
};

// Gives the first statement form whose condition holds on `words`.
StatementForm SelectStatementForm(const LineWords& words);

// Gives the kind of a statement of `form`.
StatementKind KindOf(StatementForm form);

// Gives true when the rewrite of `form` uses the line's second word.
bool UsesSecondWord(StatementForm form);

// Gives nothing; rewrites `line` by `form`, whose line had `second` (which
// may not lie in the line's buffer) as its second word.
void ApplyStatementForm(BufferedLine& line, StatementForm form, std::string_view second);

}  // namespace blockwalker
