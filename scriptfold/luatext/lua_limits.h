// Lua 5.4's limits on the shape of the code the converter writes, and the
// forms it writes past them, which give the engine the same values. Up to
// each bound the code is written as always.
//
// | what                      | Lua 5.4's bound                  | reached by                         | written past it                          |
// |---------------------------|----------------------------------|------------------------------------|------------------------------------------|
// | arguments of one call     | 255 registers per function: 252  | a menu of more than 250 choices    | Decision.new(table.unpack({...})): a     |
// |                           | arguments with two in use around |                                    | table constructor takes 50 items at a    |
// |                           |                                  |                                    | time (CallArguments)                     |
// | functions in one function | 131,071 (the main chunk too)     | more than 131,071 entries with a   | ACTIVE_SCRIPT in parts of 100,000        |
// |                           |                                  | function in one script             | functions, each later part built in a    |
// |                           |                                  |                                    | function of its own (module_writer)      |
// | constants in a function   | 33,554,431                       | tens of millions of distinct texts | not handled: --verify reports it         |
// | nesting of the code       | about 195 levels                 | a Python expression (--renpy): a   | not carried past 40 levels               |
// |                           |                                  | bracket, sign, not or operator of  | (python_expression); other script text   |
// |                           |                                  | a chain is one level each          | goes only into strings and comments      |
// | length of a line          | none but memory                  | a 1 MB line                        | -                                        |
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
