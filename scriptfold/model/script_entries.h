// The entries of one script's ACTIVE_SCRIPT table, each "Line.new(...),\n",
// held one after another in one text rather than as a string each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scriptfold {

// Whether the entries' text is kept, or only counted: a script whose
// module is not written needs its labels' positions, not its entries.
enum class EntryText { Kept, Counted };

struct ScriptEntries {
  std::string text;
  std::vector<std::size_t> ends;  // where each entry ends in `text`
  std::vector<std::uint32_t> lines;  // Ren'Py layout: the script line of the statement that made each entry
  EntryText kept = EntryText::Kept;
};

// Gives the number of entries.
inline std::size_t EntryCount(const ScriptEntries& entries) { return entries.ends.size(); }

// Gives nothing; appends one whole entry, "Line.new(...),\n".
inline void AppendEntry(ScriptEntries& entries, std::string_view entry) {
  if (entries.kept == EntryText::Kept) entries.text += entry;
  entries.ends.push_back(entries.text.size());
}

// Gives entry `k` (0-based, below the count).
inline std::string_view EntryAt(const ScriptEntries& entries, std::size_t k) {
  const std::size_t start = k == 0 ? 0 : entries.ends[k - 1];
  return std::string_view(entries.text).substr(start, entries.ends[k] - start);
}

}  // namespace scriptfold
