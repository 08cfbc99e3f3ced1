// The per-line rewrites of a statement: the common substitutions every
// statement gets, then the one statement form its words select.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "blockwalker/block_statement.h"
#include "blockwalker/text_operations.h"

namespace blockwalker {

// Gives the word at `index` (counted from 0), or the empty word when
// the line has fewer words.
std::string_view WordAt(const std::vector<std::string>& words, std::size_t index);

// Gives nothing; applies the common substitutions ("$" and "call " erased,
// " (" tightened, Python truth values turned into Lua ones) to `line` in
// place, for a line whose bytes all lie in `bytes`.
void ApplyCommonRewritesIn(std::string& line, ByteSet bytes);

// Gives the kind of the first statement form whose condition holds on
// `words` (the words the line had before any rewrite); rewrites `line` in
// place by that form.
StatementKind ApplyStatementForm(std::string& line, const std::vector<std::string>& words);

}  // namespace blockwalker
