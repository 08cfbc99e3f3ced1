/*
 * Passes loaded scripts to their conversions through a map keyed by normalized path; the mutex
 * guards `kept` alone, so `wanted` must be filled before threads share it.
 */
#include "scriptfold/setup/loaded_scripts.h"

#include <filesystem>

namespace scriptfold {

// Works on the text alone, without reading the disk: "game/./a/../b.rpy" gives "game/b.rpy".
std::string KeptName(std::string_view path) {
  return std::filesystem::path(path).lexically_normal().generic_string();
}

void WantScripts(LoadedScripts& loads, const std::vector<std::string>& scriptPaths) {
  for (const std::string& path : scriptPaths) {
    // A name that holds a NUL byte names no file.
    if (path.find('\0') == std::string::npos) loads.wanted.insert(KeptName(path));
  }
}

bool IsWanted(const LoadedScripts& loads, std::string_view path) { return loads.wanted.contains(KeptName(path)); }

void KeepLoaded(LoadedScripts& loads, std::string_view path, std::unique_ptr<LoadedScript> loaded) {
  std::string name = KeptName(path);
  const std::lock_guard<std::mutex> lock(loads.taking);
  // A second load under the same name replaces and destroys the first.
  loads.kept[std::move(name)] = std::move(loaded);
}

std::unique_ptr<LoadedScript> TakeLoaded(LoadedScripts& loads, std::string_view path) {
  const std::lock_guard<std::mutex> lock(loads.taking);
  if (loads.kept.empty()) return nullptr;
  const auto found = loads.kept.find(KeptName(path));
  if (found == loads.kept.end()) return nullptr;
  // Moved out first, since the erase destroys the map's entry.
  std::unique_ptr<LoadedScript> loaded = std::move(found->second);
  loads.kept.erase(found);
  return loaded;
}

}  // namespace scriptfold
