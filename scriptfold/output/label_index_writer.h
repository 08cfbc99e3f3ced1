// "./output/LabelIndex.lua": every label of a batch and the module that defines it.
#pragma once

#include <string>
#include <vector>

#include "common/text_file.h"
#include "scriptfold/model/labels.h"

namespace scriptfold {

// Gives the whole text of the label index (with "\n" line ends).
std::string FormatLabelIndex(const std::vector<LabelIndexEntry>& index);

// Gives the label index written in full to a temporary file beside
// "./output/LabelIndex.lua", not yet put in place (textfile::CommitTextFile
// does that); not ok when it could not be written.
textfile::TextFileOutput PrepareLabelIndex(const std::vector<LabelIndexEntry>& index);

// Gives true when "./output/LabelIndex.lua" was written in full.
bool WriteLabelIndex(const std::vector<LabelIndexEntry>& index);

}  // namespace scriptfold
