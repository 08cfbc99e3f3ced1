#include "blockwalker/statement_forms.h"

#include "blockwalker/text_operations.h"

namespace blockwalker {

namespace {

enum class Operation { EraseFirst, ReplaceAll };

struct Substitution {
  Operation operation;
  std::string_view find;
  std::string_view put;
  // The capital letter every text this step finds holds; the steps only
  // ever remove bytes or put lowercase ones, so a line without it is skipped
  // without a search. Zero for the steps that always search.
  char capital;
};

// Applied to every statement line, in this order.
constexpr Substitution kCommonRewrites[] = {
    {Operation::EraseFirst, "$", "", 0},
    {Operation::EraseFirst, "call ", "", 0},
    {Operation::ReplaceAll, " (", "(", 0},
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
std::string QuoteTarget(std::string_view line, const Words& words) {
  const std::string_view target = WordAt(words, 1);
  std::string quoted = "(\"";
  quoted.append(target);
  quoted.append("\")");
  return ReplaceAll(line, target, quoted);
}

std::string OpenIf(std::string_view line, const Words&) {
  return ReplaceAll(line, ":", " then");
}

// "else:" -> "else", "elif c:" -> "elseif c then".
std::string OpenBranch(std::string_view line, const Words& words) {
  std::string text = ReplaceAll(line, ":", "");
  if (WordAt(words, 0) == "elif") {
    text = ReplaceAll(text, "elif", "elseif");
    text.append(" then");
  }
  return text;
}

// "x += 1" -> "x = x + 1", "x -= 1" -> "x = x - 1".
std::string ExpandAssignment(std::string_view line, const Words& words) {
  const std::string_view name = WordAt(words, 1);
  std::string plus = "= ";
  plus.append(name);
  plus.append(" +");
  std::string minus = "= ";
  minus.append(name);
  minus.append(" -");
  return ReplaceAll(ReplaceAll(line, "+=", plus), "-=", minus);
}

struct StatementForm {
  bool (*holds)(const Words&);
  std::string (*rewrite)(std::string_view, const Words&);  // null: the line stays as it is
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

std::string ApplyCommonRewrites(std::string_view line) {
  std::string text(line);
  ApplyCommonRewritesIn(text);
  return text;
}

void ApplyCommonRewritesIn(std::string& text) {
  const bool holdsT = text.find('T') != std::string::npos;
  const bool holdsF = text.find('F') != std::string::npos;
  // Most lines hold few of the texts, so most steps only search, if that.
  for (const Substitution& step : kCommonRewrites) {
    if ((step.capital == 'T' && !holdsT) || (step.capital == 'F' && !holdsF)) continue;
    if (step.operation == Operation::EraseFirst) {
      EraseFirstIn(text, step.find);
    } else {
      ReplaceAllIn(text, step.find, step.put);
    }
  }
}

FormedStatement ApplyStatementForm(std::string line, const std::vector<std::string>& words) {
  for (const StatementForm& form : kStatementForms) {
    if (!form.holds(words)) continue;
    if (form.rewrite == nullptr) return {std::move(line), form.kind};
    return {form.rewrite(line, words), form.kind};
  }
  return {std::move(line), StatementKind::Plain};
}

}  // namespace blockwalker
