// What the flow of a script read in Ren'Py's blocks leaves for the batch to
// settle: the labels its jumps, calls and choices go to, and the start
// values of the game's variables.
#pragma once

#include <cstdint>
#include <string>

namespace scriptfold {

// A label that a statement sends the story to.
struct FlowTarget {
  std::string label;
  std::uint32_t line = 0;  // the statement's line
  std::string statement;   // "jump", "call" or "menu choice", for the warning
};

// The start value a default or define statement gives a variable.
struct StartValue {
  std::string variable;  // the Lua text of the variable (STORE.x)
  std::string lua;       // its value in Lua
  std::uint32_t line = 0;
  bool isDefault = false;  // default (the first one counts) or define (the last one counts)
};

}  // namespace scriptfold
