// The scripts of a run as the reading of the game folder loaded them: a
// script the run converts is loaded once, for the game's images, screens
// and start values first, then handed to its conversion.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "scriptfold/load/text_input.h"

namespace scriptfold {

// One script as it was loaded.
struct LoadedScript {
  ScriptLines script;
  LoadResult result;
};

// The loads kept for the run's scripts, each taken once; the conversions of
// several threads take them.
struct LoadedScripts {
  std::unordered_set<std::string> wanted;  // the run's scripts, by KeptName
  std::unordered_map<std::string, std::unique_ptr<LoadedScript>> kept;
  std::mutex taking;
};

// Gives the name a script is kept under: its path as the run names it, its
// folders as few as they go.
std::string KeptName(std::string_view path);

// Gives nothing; makes `loads` keep the loads of `scriptPaths`, the run's scripts.
void WantScripts(LoadedScripts& loads, const std::vector<std::string>& scriptPaths);

// Gives true when the script at `path` is one of the run's scripts, whose load is kept.
bool IsWanted(const LoadedScripts& loads, std::string_view path);

// Gives nothing; keeps `loaded`, the load of the script at `path`. It is
// held where it was loaded: its lines view its text, which a move of a
// short text would leave behind.
void KeepLoaded(LoadedScripts& loads, std::string_view path, std::unique_ptr<LoadedScript> loaded);

// Gives the load kept for the script at `path`, which no later call gives
// again (the script listed a second time is loaded anew); null when none.
std::unique_ptr<LoadedScript> TakeLoaded(LoadedScripts& loads, std::string_view path);

}  // namespace scriptfold
