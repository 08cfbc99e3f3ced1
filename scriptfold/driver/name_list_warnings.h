// The warnings about the name lists as a whole: facts that would hold for
// every script line using a name, each said once per run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scriptfold/model/character_names.h"

namespace scriptfold {

// A name list file as it was read: its path and each entry's line number.
struct NameListFile {
  std::string path;
  std::vector<std::uint32_t> lines;
};

// Gives the warnings, each "PATH:LINE: warning: TEXT" and a line end, about
// `table` read from `shortNames` and `displayNames`: lists of different
// length, each short name listed more than once (at the line of its second
// listing, naming its lines), and each name shown that must be escaped to
// make a Lua string.
std::string NameListWarnings(const CharacterNameTable& table, const NameListFile& shortNames,
                             const NameListFile& displayNames);

}  // namespace scriptfold
