#include "scriptfold/translation/lookahead.h"

namespace scriptfold {

namespace {

// Gives the piece of `line` between the `n`-th space (or the start) and the
// next one; `present` is false when the line has fewer pieces.
std::string WordAt(std::string_view line, std::size_t n, bool* present) {
  std::size_t start = 0;
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t space = line.find(' ', start);
    if (space == std::string_view::npos) {
      if (present) *present = false;
      return {};
    }
    start = space + 1;
  }
  std::size_t end = line.find(' ', start);
  if (end == std::string_view::npos) end = line.size();
  std::string word;
  for (std::size_t k = start; k < end; ++k) {
    if (!IsWhiteSpace(line[k])) word += line[k];
  }
  if (present) *present = true;
  return word;
}

}  // namespace

std::string FirstWord(std::string_view line) { return WordAt(line, 0, nullptr); }

std::string SecondWord(std::string_view line, bool* present) { return WordAt(line, 1, present); }

Lookahead BuildLookahead(const LineViews& lines) {
  const std::size_t count = lines.size();
  Lookahead lookahead;
  lookahead.nextWith.assign(count, count);
  lookahead.nextLabel.assign(count, count);
  std::size_t nextWith = count;
  std::size_t nextLabel = count;
  for (std::size_t i = count; i-- > 0;) {
    lookahead.nextWith[i] = nextWith;
    if (FirstPieceIs(lines[i], ' ', "label")) nextLabel = i;
    lookahead.nextLabel[i] = nextLabel;
    if (FirstPieceIs(lines[i], ' ', "with")) {
      bool hasSecond = false;
      SecondWord(lines[i], &hasSecond);
      if (hasSecond) nextWith = i;
    }
  }
  return lookahead;
}

}  // namespace scriptfold
