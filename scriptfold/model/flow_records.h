// What the flow of a script read in Ren'Py's blocks leaves for the batch to
// settle: the labels its jumps, calls and choices go to, and the start
// values of the game's variables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
  std::string name;        // the variable as the script names it, for a warning
  std::string script;      // the path of the script, for a warning
};

// How the story goes from one label of the game to another, for the picture of the story.
enum class StoryEdgeKind { Jump, Call, FallThrough };

// One way from a label to another: a jump or call (inside a choice or a
// branch, said by `via`), or a label that ends without a jump and goes on
// into the next.
struct StoryEdge {
  std::string from;  // the game label (not a block label) the statement stands under
  std::string to;
  StoryEdgeKind kind = StoryEdgeKind::Jump;
  std::string via;        // the choice's text or the branch's condition it stands in; empty for none
  std::string condition;  // the condition of that choice; empty for none
};

// A label of the game as the picture shows it.
struct StoryLabel {
  std::string name;
  std::uint32_t line = 0;
  std::size_t notCarried = 0;  // statements under it the port does not carry
  bool ends = false;           // a return or the end of its file stands under it
};

// The labels and ways of one script.
struct StoryGraph {
  std::vector<StoryLabel> labels;
  std::vector<StoryEdge> edges;
};

}  // namespace scriptfold
