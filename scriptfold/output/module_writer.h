// The Lua module of one script: declarations, preloads, label positions and ACTIVE_SCRIPT.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"
#include "scriptfold/base/words.h"
#include "scriptfold/model/character_entry.h"
#include "scriptfold/model/labels.h"
#include "scriptfold/model/module_contents.h"

namespace scriptfold {

// Gives the module file name of a script's base name: ".lua" appended, then every ".rpy" removed.
std::string ModuleName(std::string baseName);

// Gives the Lua text that declares one character with its expressions.
std::string FormatCharacterDefinition(const CharacterEntry& character);

// Gives the loading percentage before element `j` of a group of `n` with the given base and span.
int ProgressPercent(std::size_t j, std::size_t n, int base, int span);

// Gives the whole text of the module (with "\n" line ends).
std::string FormatScriptModule(const std::string& moduleName, const ModuleContents& contents,
                               const std::vector<LabelPosition>& positions);

// Gives the module of `baseName` written in full to a temporary file beside
// "./output/" + the module name, finished but not yet put in place: commit
// it (textfile::CommitTextFile) to replace the module; not ok when it could
// not be written.
textfile::TextFileOutput PrepareScriptModule(const std::string& baseName, const ModuleContents& contents,
                                             const std::vector<LabelPosition>& positions);

// Gives true when "./output/" + the module name was written in full.
bool WriteScriptModule(const std::string& baseName, const ModuleContents& contents,
                       const std::vector<LabelPosition>& positions);

}  // namespace scriptfold
