/*
 * Fills both tables from the last line to the first, carrying the nearest match found so far.
 */
#include "scriptfold/translation/lookahead.h"

#include <string>

namespace scriptfold {

Lookahead BuildLookahead(const LineViews& lines) {
  const std::size_t count = lines.size();
  Lookahead lookahead;
  lookahead.nextWith.assign(count, count);
  lookahead.nextLabel.assign(count, count);
  std::size_t nextWith = count;
  std::size_t nextLabel = count;
  std::string second;
  for (std::size_t i = count; i-- > 0;) {
    // Stored before line i is tested, so a "with" line never points to itself, while a "label"
    // line does.
    lookahead.nextWith[i] = nextWith;
    if (FirstPieceIs(lines[i], ' ', "label")) nextLabel = i;
    lookahead.nextLabel[i] = nextLabel;
    if (FirstPieceIs(lines[i], ' ', "with") && PieceAt(lines[i], ' ', 1, second)) nextWith = i;
  }
  return lookahead;
}

}  // namespace scriptfold
