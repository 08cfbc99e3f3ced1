// "./output/LabelIndex.lua": every label of a batch and the module that defines it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"
#include "scriptfold/model/labels.h"

namespace scriptfold {

// The label index's file name under ./output/.
inline constexpr std::string_view kLabelIndexName = "LabelIndex.lua";

// Gives true when a module of this file name would be the label index's
// file; letters are compared whatever their case, as a file system may.
bool IsLabelIndexName(std::string_view moduleName);

// Gives the whole text of the label index (with "\n" line ends).
std::string FormatLabelIndex(const std::vector<LabelIndexEntry>& index);

// Gives the label index written in full to a temporary file beside
// "./output/LabelIndex.lua", not yet put in place (textfile::CommitTextFile
// does that); not ok when it could not be written.
textfile::TextFileOutput PrepareLabelIndex(const std::vector<LabelIndexEntry>& index);

// Gives true when "./output/LabelIndex.lua" was written in full.
bool WriteLabelIndex(const std::vector<LabelIndexEntry>& index);

}  // namespace scriptfold
