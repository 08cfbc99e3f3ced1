// The labels of a script: where each stands, for LABEL_POSITIONS and the
// batch's label index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace scriptfold {

// One label of a batch and the script that defines it.
struct LabelIndexEntry {
  std::string scriptName;
  std::string labelName;
  std::uint32_t line = 0;  // the label's line in its script, for messages
};

// One label of a script and the 1-based index of its entry.
struct LabelPosition {
  std::string labelName;
  std::int32_t position = 0;
};

// The labels one script defines: for the batch's label index (under the
// script's name) and for the module's LABEL_POSITIONS.
struct LabelRecords {
  std::vector<LabelIndexEntry> index;
  std::vector<LabelPosition> positions;
};

}  // namespace scriptfold
