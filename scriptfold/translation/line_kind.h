// The classification of a script line, and the label records the translator keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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

// The entries of one script's ACTIVE_SCRIPT table, each "Line.new(...),\n",
// held one after another in one text rather than as a string each.
struct ScriptEntries {
  std::string text;
  std::vector<std::size_t> ends;  // where each entry ends in `text`
};

// Gives the number of entries.
inline std::size_t EntryCount(const ScriptEntries& entries) { return entries.ends.size(); }

// Appends one whole entry, "Line.new(...),\n".
inline void AppendEntry(ScriptEntries& entries, std::string_view entry) {
  entries.text += entry;
  entries.ends.push_back(entries.text.size());
}

// Gives entry `k` (0-based, below the count).
inline std::string_view EntryAt(const ScriptEntries& entries, std::size_t k) {
  const std::size_t start = k == 0 ? 0 : entries.ends[k - 1];
  return std::string_view(entries.text).substr(start, entries.ends[k] - start);
}

}  // namespace scriptfold
