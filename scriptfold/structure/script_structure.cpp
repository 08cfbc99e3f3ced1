/*
 * Builds the block tree of a script as a flat list, in one pass over the logical lines. A stack
 * holds the statements whose blocks may still grow; indentation alone decides when one closes, so
 * a colon plays no part in it. The words of the statements go into one shared vector, where each
 * statement keeps an offset and a count. Statements view the loaded text or the joined lines, so
 * both must outlive them.
 */
#include "scriptfold/structure/script_structure.h"

#include "scriptfold/base/words.h"

namespace scriptfold {

namespace {

// A statement whose block is still being read.
struct OpenStatement {
  std::size_t index = 0;
  std::uint32_t indent = 0;
  bool blockIndentSet = false;
  std::uint32_t blockIndent = 0;  // the indentation of its block's statements
};

// Gives the offset after the string literal that starts at `at`.
std::size_t StringEnd(std::string_view text, std::size_t at) {
  const char quote = text[at];
  std::size_t k = at + 1;
  while (k < text.size() && text[k] != quote) k += text[k] == '\\' ? 2 : 1;
  // An unclosed literal runs to the end of the text; a backslash as last byte takes k one past the
  // size, so k itself must not be returned.
  return k < text.size() ? k + 1 : text.size();
}

}  // namespace

std::string_view StatementName(std::string_view rest) {
  std::size_t k = 0;
  while (k < rest.size() && rest[k] != ':' && rest[k] != '(' && !IsWhiteSpace(rest[k])) ++k;
  return rest.substr(0, k);
}

std::string_view StatementKeyword(std::string_view text) {
  if (text.empty()) return {};
  // No blank is needed after it: "$x = 1" gives "$", and the rest is then "x = 1".
  if (text[0] == '$') return text.substr(0, 1);
  std::size_t k = 0;
  while (k < text.size() && IsNameByte(text[k])) ++k;
  return text.substr(0, k);
}

std::vector<std::string_view> StatementWords(std::string_view text) {
  std::vector<std::string_view> words;
  AppendStatementWords(text, words);
  return words;
}

void AppendStatementWords(std::string_view text, std::vector<std::string_view>& words) {
  if (text.ends_with(':')) text.remove_suffix(1);
  std::size_t k = SkipWhiteSpace(text);
  while (k < text.size()) {
    const std::size_t start = k;
    while (k < text.size() && !IsWhiteSpace(text[k])) {
      // A quote in the middle of a word also starts a literal, so blanks inside it do not end the
      // word.
      k = text[k] == '"' || text[k] == '\'' || text[k] == '`' ? StringEnd(text, k) : k + 1;
    }
    words.push_back(text.substr(start, k - start));
    k = SkipWhiteSpace(text, k);
  }
}

ScriptStructure ReadStructure(const ScriptLines& script, Diagnostics& diagnostics) {
  ScriptStructure structure;
  structure.logical = ReadLogicalLines(script, diagnostics);
  std::vector<Statement>& statements = structure.statements;
  statements.reserve(structure.logical.lines.size());
  std::vector<OpenStatement> open;
  const auto close = [&] {
    // The statement that closes the block is not yet in the list, so the size is the index just
    // after the block's last statement.
    statements[open.back().index].end = statements.size();
    open.pop_back();
  };
  for (const LogicalLine& line : structure.logical.lines) {
    while (!open.empty() && line.indent <= open.back().indent) close();
    if (open.empty() && statements.empty() && line.indent != 0) {
      Warn(diagnostics, line.line, "the first statement of the file is indented, which Ren'Py refuses");
    }
    if (!open.empty()) {
      OpenStatement& parent = open.back();
      if (!parent.blockIndentSet) {
        parent.blockIndentSet = true;
        parent.blockIndent = line.indent;
      } else if (line.indent != parent.blockIndent) {
        // With a block at 4 columns under a label at 0, a line at 2 closes the 4 but not the
        // label; it joins the label's block, whose indentation stays 4.
        Warn(diagnostics, line.line,
             "indentation matches neither the block it stands in nor an enclosing one, which Ren'Py refuses; "
             "read as a statement of the block");
      }
    }
    Statement statement;
    statement.text = line.text;
    statement.keyword = StatementKeyword(line.text);
    statement.rest = line.text.substr(SkipWhiteSpace(line.text, statement.keyword.size()));
    statement.line = line.line;
    statement.monologue = line.monologue;
    statement.depth = static_cast<std::uint32_t>(open.size());
    statement.end = statements.size() + 1;
    statement.firstWord = structure.words.size();
    AppendStatementWords(line.text, structure.words);
    statement.wordCount = structure.words.size() - statement.firstWord;
    // Every statement is opened, as only the next line's indentation tells whether it has a block;
    // its index is the size before it is added.
    open.push_back({statements.size(), line.indent, false, 0});
    statements.push_back(statement);
  }
  while (!open.empty()) close();
  return structure;
}

}  // namespace scriptfold
