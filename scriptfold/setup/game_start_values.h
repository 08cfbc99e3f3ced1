// The start values a Ren'Py game gives its variables, wherever they stand:
// its define and default statements and the assignments of its init python
// blocks, read from every script of the game and put in the order Ren'Py
// runs them: init priority first, then the file (by its path in the game
// folder without ".rpy"), then the line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scriptfold/structure/script_structure.h"

namespace scriptfold {

// When Ren'Py gives the value: at init (define, an assignment of init
// Python), or when the game starts (default).
enum class StartKind { Init, Default };

// A variable given a value, as the script writes it.
struct StartStatement {
  StartKind kind = StartKind::Init;
  std::string name;   // possibly dotted: config.developer, persistent.seen
  std::string value;  // the Python expression
  int priority = 0;   // its init priority, with the file's init offset
  std::uint32_t line = 0;
};

// The start statements of one script of the game.
struct ScriptStarts {
  std::string path;      // as messages name it (the game folder joined with `relative`)
  std::string relative;  // its path in the game folder, with "/"
  std::vector<StartStatement> statements;  // in line order
};

// A start statement and the script it stands in.
struct GameStart {
  const ScriptStarts* script = nullptr;
  const StartStatement* statement = nullptr;
};

// Gives the start statements of a script read in blocks: the define and
// default statements at its top level, in the blocks of its story (labels,
// branches, loops, menus) and in init blocks, and the plain
// assignments (NAME = VALUE) directly in an init python block (not one "in"
// a store of its own). "init offset = N" adds N to the priorities after it.
std::vector<StartStatement> ReadStartStatements(const ScriptStructure& structure);

// Gives every start statement of `scripts` in the order Ren'Py runs them.
std::vector<GameStart> OrderGameStarts(const std::vector<ScriptStarts>& scripts);

}  // namespace scriptfold
