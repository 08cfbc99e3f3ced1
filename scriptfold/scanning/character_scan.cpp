#include "scriptfold/scanning/character_scan.h"

namespace scriptfold {

std::vector<CharacterEntry> ScanCharacters(const LineList&, const CharacterNameTable&) { return {}; }

}  // namespace scriptfold
