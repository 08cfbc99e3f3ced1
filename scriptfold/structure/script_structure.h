// A Ren'Py script read as Ren'Py reads it: statements in blocks by
// indentation. A block is the statements indented deeper than the one that
// opens it; statements are held in file order, each with where its block
// ends, so that a block is a stretch of the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/load/text_input.h"
#include "scriptfold/structure/logical_lines.h"

namespace scriptfold {

// One statement: a logical line and the place of its block.
struct Statement {
  std::string_view text;     // without indentation, comment and trailing blanks
  std::string_view keyword;  // its first word: a name, "$", or empty when it starts otherwise (a string)
  std::string_view rest;     // what follows the keyword, without blanks in front
  std::uint32_t line = 0;    // the number of its first physical line
  std::uint32_t depth = 0;   // 0 at the top level, one more in each block
  std::size_t end = 0;       // the index after the last statement of its block (its own index + 1 without one)
  std::size_t firstWord = 0;  // where its words start in the structure's words
  std::size_t wordCount = 0;
  std::string_view monologue;  // the text with the paragraph breaks of its triple-quoted strings, if any (LogicalLine)
};

// The statements of a script, in file order.
struct ScriptStructure {
  LogicalLines logical;  // holds the texts the statements view
  std::vector<Statement> statements;
  std::vector<std::string_view> words;  // every statement's words (StatementWords), one after another
};

// Gives the statements of the script in blocks. Warned, besides what
// ReadLogicalLines warns: an indented first statement and a statement whose
// indentation matches neither its block nor an enclosing one (both refused
// by Ren'Py; read as members of the block they stand in).
ScriptStructure ReadStructure(const ScriptLines& script, Diagnostics& diagnostics);

// Gives true when statement `i` opens a block of statements.
inline bool HasBlock(const ScriptStructure& structure, std::size_t i) {
  return structure.statements[i].end > i + 1;
}

// Gives the words of statement `i`, cut once when the script was read.
inline std::span<const std::string_view> WordsOf(const ScriptStructure& structure, std::size_t i) {
  const Statement& statement = structure.statements[i];
  return {structure.words.data() + statement.firstWord, statement.wordCount};
}

// Gives the first word of a statement's text: "$" for a Python line, the
// name it starts with, or empty when it starts with anything else.
std::string_view StatementKeyword(std::string_view text);

// Gives the name that the rest of a label, menu, jump or call statement
// begins with: up to its parameters, arguments, blanks or colon (empty for
// "menu:").
std::string_view StatementName(std::string_view rest);

// Gives the words of a statement's text as Ren'Py cuts them: at blanks,
// except that a string literal (with its quotes) is one word whatever it
// holds; a ":" that ends the text is no word of its own.
std::vector<std::string_view> StatementWords(std::string_view text);

// Gives nothing; appends the words of `text` (see StatementWords) to `words`.
void AppendStatementWords(std::string_view text, std::vector<std::string_view>& words);

}  // namespace scriptfold
