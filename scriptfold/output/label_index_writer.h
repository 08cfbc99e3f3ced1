// "./output/LabelIndex.lua": every label of a batch and the module that defines it.
#pragma once

#include <string>
#include <vector>

#include "scriptfold/model/labels.h"

namespace scriptfold {

// Gives the whole text of the label index (with "\n" line ends).
std::string FormatLabelIndex(const std::vector<LabelIndexEntry>& index);

// Gives true when "./output/LabelIndex.lua" was written in full.
bool WriteLabelIndex(const std::vector<LabelIndexEntry>& index);

}  // namespace scriptfold
