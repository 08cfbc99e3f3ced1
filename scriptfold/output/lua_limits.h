// Lua 5.4's limits on the shape of the code the converter writes, and the
// forms it writes past them, which give the engine the same values.
//
// | what                         | Lua 5.4's bound                           | reached by                       | written past it                      |
// |------------------------------|-------------------------------------------|----------------------------------|--------------------------------------|
// | arguments of one call        | 255 registers per function: 252 arguments | a menu of more than 250 choices  | f(table.unpack({...})): a table      |
// |                              | where two registers are in use            | (speaker, question and choices)  | constructor takes 50 at a time       |
// | functions in one function    | 131,071 (MAXARG_Bx)                       | more than 131,071 entries with a | ACTIVE_SCRIPT in parts, each later   |
// |                              |                                           | function in one script           | part built in a function of its own  |
// | constants in one function    | 33,554,431 (MAXARG_Ax)                    | no script of under 16 million    | (not reached)                        |
// |                              |                                           | entries                          |                                      |
// | nesting of the code written  | about 195 levels (LUAI_MAXCCALLS 200)     | nothing: script text goes into   | (not reached: at most 4 levels)      |
// |                              |                                           | strings and comments             |                                      |
// | length of a line or string   | none but memory                           | -                                | -                                    |
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace scriptfold {

// The most arguments a call takes as a plain list when two registers are
// in use around it, as in "MakeDecision(Decision.new(...))".
inline constexpr std::size_t kMaxPlainArguments = 252;

// The most functions Lua 5.4 takes in one function (the main chunk included).
inline constexpr std::size_t kMaxFunctions = 131071;

// Gives the text between the parentheses of a call with these arguments,
// each a Lua expression (a quoted string, say): the plain list "a, b, c" up
// to kMaxPlainArguments of them, "table.unpack({a, b, c})" past it.
std::string CallArguments(std::span<const std::string> arguments);

// Gives the plain comma-separated list of a text that CallArguments gave.
std::string_view PlainArgumentList(std::string_view argumentsText);

// Gives the number of function expressions in the Lua code `code` that are
// not inside another function, if or loop: the closures it adds to the
// function it stands in. Strings and comments are skipped.
std::size_t CountOuterFunctions(std::string_view code);

}  // namespace scriptfold
