// The messages that get a porter unstuck: what a run misses before it
// starts and which step makes it, and the modules left in output/ from an
// earlier script list. They go to standard error; the console lines on
// standard output stay as they are.
#pragma once

#include <filesystem>
#include <string>

#include "scriptfold/base/words.h"

namespace scriptfold {

// Gives the message about the files and folders that a run in `folder` needs
// and does not find: the script list (for a batch) and the two name lists,
// which "scriptfold --init" writes in the folder that holds game/, and
// output/; it says where to run what. Empty when nothing is missing.
std::string MissingInputsHint(const std::filesystem::path& folder, bool batch);

// Gives one warning for each module in the output/ folder of `folder` that
// no script of `scripts` writes (LabelIndex.lua and Flow.lua aside): a
// module left from an earlier script list. Nothing is deleted.
std::string StaleModulesNote(const std::filesystem::path& folder, const LineList& scripts);

}  // namespace scriptfold
