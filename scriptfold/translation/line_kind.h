// The classification of a script line, and the label records the translator keeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace scriptfold {

enum class LineKind {
  Narration,
  QuotedSpeaker,
  Dialogue,
  PlaySound,
  PlayMusic,
  PlayOther,
  Show,
  Hide,
  Scene,
  Label,
  Menu,
  NvlShow,
  NvlClear,
  NvlOther,
  Other,
};

// One label of the batch and the script that defines it.
struct LabelIndexEntry {
  std::string scriptName;
  std::string labelName;
};

// One label of the current script and the 1-based index of its entry.
struct LabelPosition {
  std::string labelName;
  std::int32_t position = 0;
};

// The two run-wide label lists: the index grows over a whole batch, the
// positions hold the labels of the script being converted.
struct LabelRecords {
  std::vector<LabelIndexEntry> index;
  std::vector<LabelPosition> positions;
};

// The entries of one script's ACTIVE_SCRIPT table, each "Line.new(...),\n".
using ScriptEntries = std::vector<std::string>;

}  // namespace scriptfold
