/*
 * Shifts the bodies of labels one level left, keeping the number and order of lines.
 */
#include "scriptfold/model/script_layout.h"

namespace scriptfold {

LineViews DedentLabelBodies(const LineViews& lines) {
  constexpr std::string_view kIndentation = "    ";
  LineViews dedented;
  dedented.reserve(lines.size());
  bool inLabel = false;
  for (std::string_view line : lines) {
    // Loaded lines are never empty.
    if (!IsWhiteSpace(line[0]) && line[0] != '#') inLabel = line.starts_with("label ");
    // Only one level goes, so a choice at eight spaces stays nested at four.
    if (inLabel && line.starts_with(kIndentation)) line.remove_prefix(kIndentation.size());
    dedented.push_back(line);
  }
  return dedented;
}

}  // namespace scriptfold
