// Reading an assignment statement: `define NAME = VALUE`, `default NAME =
// VALUE` (an init priority may stand before the name), `$ NAME = VALUE` or,
// in Python code, `NAME = VALUE`.
#pragma once

#include <string_view>

namespace scriptfold {

// What makes a statement an assignment.
enum class AssignmentKind { Define, Default, Python };

struct Assignment {
  AssignmentKind kind = AssignmentKind::Python;
  std::string_view target;  // the name, possibly dotted (store.x)
  bool dotted = false;
  std::string_view value;  // from the first byte after "=" and its blanks to the end
};

// Gives true when `line` is an assignment statement to a name, possibly
// dotted (a bare one counts only in Python code, `python`); `assignment`
// receives its parts.
bool ReadAssignment(std::string_view line, bool python, Assignment& assignment);

}  // namespace scriptfold
