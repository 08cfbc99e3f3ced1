/*
 * Packs a label's statement texts end to end in one string and finds each again from the recorded
 * ends, so statements can only be appended in order.
 */
#include "blockwalker/block_statement.h"

namespace blockwalker {

LabelView ViewOf(const LabelBlock& label) { return {label.name, label.texts, label.statements}; }

std::string_view StatementText(const LabelView& label, std::size_t index) {
  // With ends 4 and 9, statement 1 is the five bytes from 4; `index` must be below the statement
  // count.
  const std::size_t begin = index == 0 ? 0 : label.statements[index - 1].end;
  return label.texts.substr(begin, label.statements[index].end - begin);
}

std::string_view StatementText(const LabelBlock& label, std::size_t index) {
  return StatementText(ViewOf(label), index);
}

void AddStatement(LabelBlock& label, std::string_view text, std::uint32_t depth, StatementKind kind) {
  label.texts.append(text);
  label.statements.push_back({label.texts.size(), depth, kind, depth, false, false});
}

void AddStatement(LabelBlock& label, std::string_view text, const BlockStatement& shape) {
  label.texts.append(text);
  label.statements.push_back(shape);
  // The end in `shape` may refer to another label's texts, so it is replaced after the append.
  label.statements.back().end = label.texts.size();
}

bool AddVariableName(VariableNames& variables, std::string_view name) {
  // A repeated name leaves both containers untouched, keeping first-appearance order.
  if (variables.known.find(name) != variables.known.end()) return false;
  variables.known.emplace(name);
  variables.names.emplace_back(name);
  return true;
}

}  // namespace blockwalker
