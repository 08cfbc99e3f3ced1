// Reading what a Ren'Py game's scripts define, for a first conversion: its
// characters and their display names, the strings first given to variables,
// the tags of its "show" lines and which scripts hold labels. Each script is
// read once, line by line; the names are settled after the last one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "scriptfold/load/text_input.h"

namespace scriptfold {

// Where the display name of a character definition comes from, or why it has none.
enum class NameSource {
  Literal,         // a string literal, also through _() or name=: `name` holds it
  Variable,        // DynamicCharacter: `name` holds the variable that gives the name
  None,            // the name is None
  Missing,         // no positional argument and no name=
  NotLiteral,      // an expression other than a string literal
  Unclosed,        // the call never closes
  StringUnclosed,  // a string literal in the call does not close on its line
};

// One `define NAME = Character(...)` or `$ NAME = Character(...)` (or DynamicCharacter).
struct CharacterDefinition {
  std::string shortName;
  std::string path;  // the script, relative to the game folder, with "/"
  std::uint32_t line = 0;
  NameSource source = NameSource::Literal;
  std::string name;      // the display name (Literal) or the variable's name (Variable)
  std::string missing;   // for Missing: what the call gives instead, such as "kind= only"
  std::string imageTag;  // the image= keyword's string; empty when there is none
};

// One `def NAME(...)` in an init python block: a speaker when it calls a character.
struct FunctionDefinition {
  std::string shortName;
  std::string path;  // the script, relative to the game folder, with "/"
  std::uint32_t line = 0;
  std::vector<std::string> calls;  // the names its body calls directly (`NAME(`), in order
};

// What the scripts read so far define, in path order and then line order.
struct GameScan {
  std::vector<CharacterDefinition> characters;
  std::vector<FunctionDefinition> functions;
  std::unordered_map<std::string, std::string> variableStrings;  // the first string each variable is given
  std::vector<std::string> showTags;                              // distinct, in order of first appearance
  std::unordered_set<std::string> seenShowTags;
  std::vector<std::string> labelScripts;  // the scripts that define a label
  std::string startScript;                // the first script that defines label start; empty when none
};

// Gives nothing; adds what the script at `path` (relative, with "/") defines to `scan`.
void ScanGameScript(std::string_view path, const ScriptLines& script, GameScan& scan);

// A line of the two name lists: a short name and its display name.
struct NamePair {
  std::string shortName;
  std::string displayName;
};

// The name lists of a game: its characters, then its image tags.
struct GameNames {
  std::vector<NamePair> pairs;
  std::size_t characters = 0;  // the first `characters` pairs are characters (functions too), the rest image tags
  std::string notes;           // a warning per definition or tag left out, in the compiler convention
};

// Gives the name lists of what `scan` holds: every character that has a
// usable display name and a short name not listed before, then every
// function that calls listed characters (with the display name of the first
// one it calls; a note when they differ), then the image tags of those
// characters and the show tags that equal one's display name in lower case;
// every definition left out has a note.
GameNames SettleGameNames(const GameScan& scan);

// Gives the scripts that define a label in play order: the one that defines
// label start first, then the others in the order they were scanned.
LineList PlayOrder(const GameScan& scan);

// Gives true when `text` (blanks around it aside) is one Python string
// literal, optionally u/r-prefixed or wrapped in _(); `value` receives its
// text with escapes resolved.
bool ParseNameLiteral(std::string_view text, std::string& value);

}  // namespace scriptfold
