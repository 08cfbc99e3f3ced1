#include "scriptfold/structure/script_structure.h"

#include <algorithm>
#include <array>

#include "scriptfold/base/words.h"
#include "scriptfold/structure/statement_kinds.h"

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

// The statements of the story's flow, by their keyword.
struct KeywordForm {
  std::string_view keyword;
  LineKind kind;
};

constexpr std::array<KeywordForm, 10> kKeywordForms = {{
    {"label", LineKind::LabelStatement},
    {"menu", LineKind::MenuStatement},
    {"if", LineKind::Condition},
    {"elif", LineKind::Condition},
    {"else", LineKind::Condition},
    {"while", LineKind::While},
    {"jump", LineKind::Jump},
    {"call", LineKind::Call},
    {"return", LineKind::Return},
    {"$", LineKind::Python},
}};

// Gives the kind that the keyword of a statement at `depth` gives it.
LineKind KindByKeyword(std::string_view keyword, std::uint32_t depth) {
  for (const KeywordForm& form : kKeywordForms) {
    if (keyword == form.keyword) return form.kind;
  }
  // A python block inside a label runs with the story; one at the top level is set-up.
  if (keyword == "python" && depth > 0) return LineKind::PythonBlock;
  return IsNonStoryKeyword(keyword) ? LineKind::NonStory : LineKind::Other;
}

// Gives the entry of `table` for statement `i`, or null.
template <typename Row>
const Row* RowOf(const std::vector<Row>& table, std::size_t i) {
  const auto found = std::lower_bound(table.begin(), table.end(), i,
                                      [](const Row& row, std::size_t index) { return row.statement < index; });
  return found != table.end() && found->statement == i ? &*found : nullptr;
}

}  // namespace

std::string_view ChangedTextOf(const ScriptStructure& structure, std::size_t i) {
  return RowOf(structure.cleaned, i)->text;
}

std::string_view MonologueOf(const ScriptStructure& structure, std::size_t i) {
  if (!Has(structure.statements[i], StatementMark::Monologue)) return {};
  return RowOf(structure.monologues, i)->text;
}

const Transition* TransitionOf(const ScriptStructure& structure, std::size_t i) {
  return RowOf(structure.transitions, i);
}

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

std::string_view RestOf(const Statement& statement) {
  const std::string_view text = statement.text;
  return text.substr(SkipWhiteSpace(text, StatementKeyword(text).size()));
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
  structure.layout = ScriptLayout::Renpy;
  std::vector<Statement>& statements = structure.statements;
  statements.reserve(script.lines.size());
  // Most statements are says, of a word or two; only the capacity the statements use is touched.
  structure.words.reserve(script.lines.size() * 2);
  std::vector<OpenStatement> open;
  // The warnings about the blocks follow those about the lines, which are read as the blocks are.
  Diagnostics blocks;
  blocks.path = diagnostics.path;
  const auto close = [&] {
    statements[open.back().index].end = static_cast<std::uint32_t>(statements.size());
    open.pop_back();
  };
  const auto take = [&](const LogicalLine& line) {
    while (!open.empty() && line.indent <= open.back().indent) close();
    if (open.empty() && statements.empty() && line.indent != 0) {
      Warn(blocks, line.line, "the first statement of the file is indented, which Ren'Py refuses");
    }
    if (!open.empty()) {
      OpenStatement& parent = open.back();
      if (!parent.blockIndentSet) {
        parent.blockIndentSet = true;
        parent.blockIndent = line.indent;
      } else if (line.indent != parent.blockIndent) {
        Warn(blocks, line.line,
             "indentation matches neither the block it stands in nor an enclosing one, which Ren'Py refuses; "
             "read as a statement of the block");
      }
    }
    const auto index = static_cast<std::uint32_t>(statements.size());
    Statement statement;
    statement.text = line.text;
    statement.line = line.line;
    statement.depth = static_cast<std::uint32_t>(open.size());
    statement.end = index + 1;
    statement.firstWord = static_cast<std::uint32_t>(structure.words.size());
    AppendStatementWords(line.text, structure.words);
    statement.wordCount = static_cast<std::uint32_t>(structure.words.size() - statement.firstWord);
    if (statement.wordCount == 1 && structure.words.back().data() == line.text.data() &&
        structure.words.back().size() == line.text.size()) {
      // The usual line of narration: one word, the whole text.
      structure.words.pop_back();
      Mark(statement, StatementMark::OneWord);
    }
    statement.kind = KindByKeyword(StatementKeyword(line.text), statement.depth);
    if (!line.monologue.empty()) {
      Mark(statement, StatementMark::Monologue);
      structure.monologues.push_back({index, line.monologue});
    }
    open.push_back({statements.size(), line.indent, false, 0});
    statements.push_back(statement);
  };
  ReadLogicalLines(script, diagnostics, structure.texts, take);
  while (!open.empty()) close();
  AppendDiagnostics(diagnostics, std::move(blocks));
  return structure;
}

}  // namespace scriptfold
