#include "blockwalker/statement_forms.h"

#include "blockwalker/text_operations.h"

namespace blockwalker {

namespace {

enum class Operation { EraseFirst, ReplaceAll };

struct Substitution {
  Operation operation;
  std::string_view find;
  std::string_view put;
  char key;  // the least common byte of `find`: a line without it is not searched
};

// Applied to every statement line, in this order.
constexpr Substitution kCommonRewrites[] = {
    {Operation::EraseFirst, "$", "", '$'},
    {Operation::EraseFirst, "call ", "", 'c'},
    {Operation::ReplaceAll, " (", "(", '('},
    {Operation::ReplaceAll, "is_h=True", "true", 'T'},
    {Operation::ReplaceAll, "is_end=True", "true", 'T'},
    {Operation::ReplaceAll, "is_h=False", "false", 'F'},
    {Operation::ReplaceAll, "is_end=False", "false", 'F'},
    {Operation::ReplaceAll, "False", "false", 'F'},
    {Operation::ReplaceAll, "True", "true", 'T'},
};

using Words = std::vector<std::string>;

bool IsJumpOut(const Words& words) { return WordAt(words, 0) == "jump_out"; }
bool IsIf(const Words& words) { return WordAt(words, 0) == "if"; }
bool IsPathEndCall(const Words& words) { return WordAt(words, 1) == "path_end"; }
bool IsBranch(const Words& words) {
  return WordAt(words, 0) == "else:" || WordAt(words, 0) == "elif";
}
bool IsCompoundAssignment(const Words& words) {
  return WordAt(words, 2) == "+=" || WordAt(words, 2) == "-=";
}
bool Always(const Words&) { return true; }

// "jump_out ending" -> "jump_out (\"ending\")": the target becomes a string argument.
void QuoteTarget(std::string& line, const Words& words) {
  const std::string_view target = WordAt(words, 1);
  std::string quoted = "(\"";
  quoted.append(target);
  quoted.append("\")");
  ReplaceAllIn(line, target, quoted);
}

void OpenIf(std::string& line, const Words&) { ReplaceAllIn(line, ":", " then"); }

// "else:" -> "else", "elif c:" -> "elseif c then".
void OpenBranch(std::string& line, const Words& words) {
  ReplaceAllIn(line, ":", "");
  if (WordAt(words, 0) == "elif") {
    ReplaceAllIn(line, "elif", "elseif");
    line.append(" then");
  }
}

// "x += 1" -> "x = x + 1", "x -= 1" -> "x = x - 1".
void ExpandAssignment(std::string& line, const Words& words) {
  const std::string_view name = WordAt(words, 1);
  std::string plus = "= ";
  plus.append(name);
  plus.append(" +");
  std::string minus = "= ";
  minus.append(name);
  minus.append(" -");
  ReplaceAllIn(line, "+=", plus);
  ReplaceAllIn(line, "-=", minus);
}

struct StatementForm {
  bool (*holds)(const Words&);
  void (*rewrite)(std::string&, const Words&);  // null: the line stays as it is
  StatementKind kind;
};

// The first row whose condition holds decides; the last always holds.
constexpr StatementForm kStatementForms[] = {
    {IsJumpOut, QuoteTarget, StatementKind::Plain},
    {IsIf, OpenIf, StatementKind::If},
    {IsPathEndCall, nullptr, StatementKind::Plain},
    {IsBranch, OpenBranch, StatementKind::Else},
    {IsCompoundAssignment, ExpandAssignment, StatementKind::Plain},
    {Always, nullptr, StatementKind::Plain},
};

}  // namespace

std::string_view WordAt(const std::vector<std::string>& words, std::size_t index) {
  if (index >= words.size()) return {};
  return words[index];
}

void ApplyCommonRewritesIn(std::string& text, ByteSet bytes) {
  // Most lines hold few of the texts. A step whose key byte the line lacks
  // is skipped without a search; the bytes a step puts in are added.
  for (const Substitution& step : kCommonRewrites) {
    if (!Holds(bytes, step.key)) continue;
    const bool changed = step.operation == Operation::EraseFirst ? EraseFirstIn(text, step.find)
                                                                  : ReplaceAllIn(text, step.find, step.put);
    if (changed) AddBytes(bytes, step.put);
  }
}

StatementKind ApplyStatementForm(std::string& line, const std::vector<std::string>& words) {
  for (const StatementForm& form : kStatementForms) {
    if (!form.holds(words)) continue;
    if (form.rewrite != nullptr) form.rewrite(line, words);
    return form.kind;
  }
  return StatementKind::Plain;
}

}  // namespace blockwalker
