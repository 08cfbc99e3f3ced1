// How a script lays out its statements: flat, with label bodies at column 0,
// or as standard Ren'Py writes it, with label bodies indented one level.
#pragma once

namespace scriptfold {

enum class ScriptLayout {
  Flat,   // label bodies at column 0; label names lose three characters
  Renpy,  // statements in blocks by indentation, as Ren'Py reads them; whole
          // label names; quoted file names without their extension
};

}  // namespace scriptfold
