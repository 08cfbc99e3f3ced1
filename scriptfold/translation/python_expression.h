// The part of Python that visual novels write in conditions and
// assignments, turned into Lua that reads and writes the game's variables in
// the table STORE: names, dotted names, numbers, strings, True/False/None,
// lists, tuples and dicts of those, comparisons (chained too), and/or/not
// with Python's truth, arithmetic and "in", the string methods strip, lower,
// upper, title and capitalize, and renpy.input(...), which the engine does
// not ask: its default is the answer. Anything else is not carried.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace scriptfold {

// A Lua expression translated from Python, or why there is none.
struct LuaExpression {
  bool ok = false;
  std::string lua;      // the Lua text when ok
  std::string problem;  // what is not carried otherwise
  bool boolean = false;  // the value is a Lua boolean already (a comparison, not, and/or as a condition)
  bool asksName = false;  // it holds renpy.input(...), read as its default
  std::string answer;     // then the Python text of the answer taken
};

// A name of Ren'Py's own that games test, and its value in a shipped game
// in Lua: the port is a shipped game on none of Ren'Py's platforms.
struct RenpyName {
  std::string_view name;
  std::string_view lua;
};
inline constexpr std::array<RenpyName, 9> kRenpyNames = {{
    {"config.developer", "false"},
    {"config.sound", "true"},
    {"renpy.android", "false"},
    {"renpy.ios", "false"},
    {"renpy.mobile", "false"},
    {"renpy.emscripten", "false"},
    {"renpy.windows", "false"},
    {"renpy.macintosh", "false"},
    {"renpy.linux", "false"},
}};

// Gives true when `name` (dotted names allowed) is a variable the port
// carries: a name of the game, store.NAME, persistent.NAME, or one of
// kRenpyNames.
bool IsGameVariable(std::string_view name);

// Gives the Lua value of the Python expression `python`.
LuaExpression TranslateValue(std::string_view python);

// Gives the Lua condition (true or false, by Python's truth) of the Python
// expression `python`.
LuaExpression TranslateCondition(std::string_view python);

// A Python assignment statement translated into Lua, or why it is not carried.
struct LuaAssignment {
  bool ok = false;
  std::string lua;  // "STORE.x = ...;" when ok
  std::string problem;
  bool asksName = false;  // as for LuaExpression
  std::string answer;
};

// Gives the Lua statement of the Python assignment `python` ("x = 1",
// "x += 1", "persistent.seen = True"); any other statement is not carried.
LuaAssignment TranslateAssignment(std::string_view python);

// Gives the Lua text that reads the game variable `name` (dotted names
// allowed): "STORE.name", "STORE[\"end\"]" for a name Lua keeps for itself,
// "store.x" read as the variable x.
std::string LuaVariable(std::string_view name);

}  // namespace scriptfold
