#include "scriptfold/driver/name_list_warnings.h"

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/luatext/lua_text.h"

namespace scriptfold {

namespace {

// Gives the line of entry `k` of a list, or 0 (no line) when it is not known.
std::uint32_t LineOf(const NameListFile& file, std::size_t k) { return k < file.lines.size() ? file.lines[k] : 0; }

// Gives nothing; warns about every short name listed more than once.
void WarnRepeatedShortNames(const CharacterNameTable& table, const NameListFile& file, Diagnostics& diagnostics) {
  for (std::size_t k = 0; k < table.shortNames.size(); ++k) {
    const std::vector<std::size_t>& positions = table.speakers[SpeakerIndex(table, table.shortNames[k])].positions;
    if (positions.size() < 2 || positions[1] != k) continue;
    std::vector<std::uint32_t> named;
    for (std::size_t n = 0; n < positions.size() && n < kLinesNamed; ++n) named.push_back(LineOf(file, positions[n]));
    const std::string lines = NamedLines(named, positions.size());
    Warn(diagnostics, LineOf(file, k),
         "short name '" + table.shortNames[k] + "' is listed " + std::to_string(positions.size()) + " times (lines " +
             lines + "); its first display name '" + DisplayNameAt(table, positions[0]) + "' is used");
  }
}

// Gives nothing; warns about every name shown (a display name, or a short
// name shown as itself) that is escaped to make a Lua string.
void WarnEscapedNames(const CharacterNameTable& table, const NameListFile& shortNames,
                      const NameListFile& displayNames, Diagnostics& shortDiagnostics,
                      Diagnostics& displayDiagnostics) {
  for (std::size_t k = 0; k < table.shortNames.size(); ++k) {
    const std::string& name = DisplayNameAt(table, k);
    if (FormsQuotedLuaString(name)) continue;
    const bool shown = k < table.displayNames.size();
    Warn(shown ? displayDiagnostics : shortDiagnostics, LineOf(shown ? displayNames : shortNames, k),
         "display name '" + name + "' escaped as '" + MendQuotedValue(name) + "' to make a Lua string");
  }
}

}  // namespace

std::string NameListWarnings(const CharacterNameTable& table, const NameListFile& shortNames,
                             const NameListFile& displayNames) {
  // The length of the lists first, as it bears on the rest; then each file's warnings.
  Diagnostics length;
  length.path = displayNames.path;
  Diagnostics shorts;
  shorts.path = shortNames.path;
  Diagnostics displays;
  displays.path = displayNames.path;
  if (table.shortNames.size() != table.displayNames.size()) {
    WarnFile(length, "holds " + std::to_string(table.displayNames.size()) + " display name(s) for the " +
                         std::to_string(table.shortNames.size()) + " short name(s) of " + shortNames.path +
                         "; a short name without a display name is shown as itself");
  }
  WarnRepeatedShortNames(table, shortNames, shorts);
  WarnEscapedNames(table, shortNames, displayNames, shorts, displays);
  return length.text + shorts.text + displays.text;
}

}  // namespace scriptfold
