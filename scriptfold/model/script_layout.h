// How a script lays out its statements: flat, with label bodies at column 0,
// or as standard Ren'Py writes it, with label bodies indented one level.
#pragma once

#include "scriptfold/base/words.h"

namespace scriptfold {

enum class ScriptLayout {
  Flat,   // label bodies at column 0; label names lose three characters
  Renpy,  // label bodies indented by four spaces; whole label names; quoted
          // file names without their extension
};

// Gives the lines with every label body brought to column 0: a label block
// starts at a line that begins "label " and runs to the next line at column
// 0 that is neither blank nor a comment ("#"); inside it, a line that begins
// with four spaces loses them. The views point into the same text.
LineViews DedentLabelBodies(const LineViews& lines);

}  // namespace scriptfold
