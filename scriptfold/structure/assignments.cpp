#include "scriptfold/structure/assignments.h"

#include "scriptfold/base/words.h"

namespace scriptfold {

namespace {

// Gives true when the statement keyword `word` stands at `at`, followed by white space.
bool KeywordAt(std::string_view line, std::size_t at, std::string_view word) {
  return line.substr(at, word.size()) == word && at + word.size() < line.size() &&
         IsWhiteSpace(line[at + word.size()]);
}

// Gives the offset after an init priority at `at` (the -2 of "define -2 e
// = ..."), `at` itself when there is none, or npos when it is no number.
std::size_t SkipPriority(std::string_view line, std::size_t at) {
  if (at == line.size() || !(line[at] == '-' || line[at] == '+' || IsDigit(line[at]))) return at;
  std::size_t end = at + 1;
  while (end < line.size() && IsDigit(line[end])) ++end;
  if (!IsDigit(line[end - 1]) || end == line.size() || !IsWhiteSpace(line[end])) return std::string_view::npos;
  return SkipWhiteSpace(line, end);
}

// Gives the offset after the keyword that makes `line` an assignment
// statement, and its kind; npos when it is none. In Python code a bare
// assignment counts.
std::size_t AssignmentStart(std::string_view line, bool python, AssignmentKind& kind) {
  const std::size_t at = SkipWhiteSpace(line, 0);
  if (at < line.size() && line[at] == '$') {
    kind = AssignmentKind::Python;
    return SkipWhiteSpace(line, at + 1);
  }
  if (KeywordAt(line, at, "define") || KeywordAt(line, at, "default")) {
    kind = KeywordAt(line, at, "define") ? AssignmentKind::Define : AssignmentKind::Default;
    return SkipPriority(line, SkipWhiteSpace(line, at + (kind == AssignmentKind::Define ? 6 : 7)));
  }
  kind = AssignmentKind::Python;
  return python ? at : std::string_view::npos;
}

}  // namespace

bool ReadAssignment(std::string_view line, bool python, Assignment& assignment) {
  std::size_t at = AssignmentStart(line, python, assignment.kind);
  if (at == std::string_view::npos || at == line.size() || !IsNameStart(line[at])) return false;
  const std::size_t start = at;
  assignment.dotted = false;
  while (at < line.size() && IsNameByte(line[at])) {
    ++at;
    if (at + 1 < line.size() && line[at] == '.' && IsNameStart(line[at + 1])) {
      assignment.dotted = true;
      ++at;
    }
  }
  assignment.target = line.substr(start, at - start);
  at = SkipWhiteSpace(line, at);
  if (at == line.size() || line[at] != '=' || (at + 1 < line.size() && line[at + 1] == '=')) return false;
  assignment.value = line.substr(SkipWhiteSpace(line, at + 1));
  return true;
}

}  // namespace scriptfold
