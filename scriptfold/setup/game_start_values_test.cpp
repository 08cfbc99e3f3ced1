#include "scriptfold/setup/game_start_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scriptfold {
namespace {

// Gives the start statements of the script `text`, each as
// "KIND PRIORITY NAME = VALUE @LINE" (KIND: init or default).
std::vector<std::string> Starts(std::string text) {
  ScriptLines script;
  EXPECT_EQ(ParseScriptText(std::move(text), script).status, LoadStatus::Read);
  Diagnostics diagnostics;
  std::vector<std::string> read;
  for (const StartStatement& s : ReadStartStatements(ReadStructure(script, diagnostics))) {
    read.push_back((s.kind == StartKind::Default ? "default " : "init ") + std::to_string(s.priority) + " " + s.name +
                   " = " + s.value + " @" + std::to_string(s.line));
  }
  return read;
}

TEST(ReadStartStatements, ReadsDefinesDefaultsAndInitPythonAtTheirPriorities) {
  struct Case {
    std::string script;
    std::vector<std::string> starts;
  };
  const Case cases[] = {
      {"define -5 x = 1\ndefault y = \"a\"\ndefine +3 z = [1,\n  2]\n",
       {"init -5 x = 1 @1", "default 0 y = \"a\" @2", "init 3 z = [1, 2] @3"}},
      {"init -1 python:\n    config.developer = True\n    x = 2\n    if x:\n        y = 3\n    gui.init(1, 2)\n",
       {"init -1 config.developer = True @2", "init -1 x = 2 @3"}},
      // An init block's statements take its priority, not their own.
      {"init 2:\n    define -9 a = 1\n    default b = 2\n    $ c = 3\n    python:\n        d = 4\n",
       {"init 2 a = 1 @2", "default 2 b = 2 @3", "init 2 c = 3 @4", "init 2 d = 4 @6"}},
      {"init offset = -2\ndefine a = 1\ninit 1 python:\n    b = 2\n", {"init -2 a = 1 @2", "init -1 b = 2 @4"}},
      // Not start values: another store, early Python, a screen's or a label's own statements.
      {"init python in mystore:\n    a = 1\npython early:\n    b = 2\ninit python early:\n    c = 3\n"
       "screen s():\n    default d = 4\nlabel start:\n    $ e = 5\n    python:\n        f = 6\n",
       {}},
      // Ren'Py runs a define or default at init wherever the story has it.
      {"label start:\n    default met = False\n    menu:\n        \"Go\":\n            define -1 far = 2\n"
       "    if met:\n        init python:\n            g = 1\n",
       {"default 0 met = False @2", "init -1 far = 2 @5", "init 0 g = 1 @8"}},
      {"define x += 1\ndefine y[0] = 2\ndefault z == 3\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Starts(c.script), c.starts) << c.script;
}

TEST(OrderGameStarts, RunsByPriorityThenFileWithoutItsExtensionThenLine) {
  const std::vector<ScriptStarts> scripts = {
      {"game/script.rpy", "script.rpy", {{StartKind::Init, "a", "1", 0, 4}, {StartKind::Init, "b", "1", -1, 9}}},
      {"game/script-x.rpy", "script-x.rpy", {{StartKind::Init, "c", "1", 0, 1}}},
      {"game/sub/v.rpy", "sub/v.rpy", {{StartKind::Default, "d", "1", 0, 2}, {StartKind::Init, "e", "1", 5, 3}}},
      {"game/Options.rpy", "Options.rpy", {{StartKind::Init, "f", "1", 0, 7}}},
  };
  std::vector<std::string> order;
  for (const GameStart& start : OrderGameStarts(scripts)) order.push_back(start.statement->name);
  // "script" sorts before "script-x" (Ren'Py drops ".rpy" first); capitals before small letters.
  EXPECT_EQ(order, (std::vector<std::string>{"b", "f", "a", "c", "d", "e"}));
}

}  // namespace
}  // namespace scriptfold
