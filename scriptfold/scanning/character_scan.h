// The characters a script shows, each with the expressions it is shown with.
#pragma once

#include <string>
#include <vector>

#include "scriptfold/base/words.h"
#include "scriptfold/model/character_names.h"

namespace scriptfold {

struct CharacterEntry {
  std::vector<std::string> expressions;
  std::string name;
};

// Gives the known characters of the "show" lines, in order of first showing.
std::vector<CharacterEntry> ScanCharacters(const LineViews& lines, const CharacterNameTable& names);

}  // namespace scriptfold
