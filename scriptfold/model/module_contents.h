// What the Lua module of one script is made of.
#pragma once

#include <string>
#include <vector>

#include "scriptfold/base/words.h"
#include "scriptfold/model/character_entry.h"
#include "scriptfold/model/script_entries.h"

namespace scriptfold {

// What the module of one script is made of.
struct ModuleContents {
  std::vector<CharacterEntry> characters;
  LineList backgrounds;
  LineList sounds;
  LineList music;
  ScriptEntries entries;
  std::string script;  // Ren'Py layout: the script as the user named it, whose lines ENTRY_LINES gives
};

}  // namespace scriptfold
