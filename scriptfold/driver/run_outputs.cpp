/*
 * Tells whether a listed script is one of the files the run itself writes. OutputsOfTheRun
 * resolves the command's paths once; OutputOfTheRun then resolves each listed path the same way,
 * so that two spellings of one place compare equal.
 */
#include "scriptfold/driver/run_outputs.h"

#include <algorithm>
#include <system_error>

#include "scriptfold/assets/asset_plan.h"
#include "scriptfold/base/words.h"
#include "scriptfold/driver/command_line.h"
#include "scriptfold/model/game_files.h"

namespace scriptfold {

namespace fs = std::filesystem;

fs::path Resolved(const fs::path& path) {
  std::error_code error;
  // A bare file name has an empty parent path, which stands for the current folder here.
  const fs::path absolute = fs::absolute(path.empty() ? "." : path, error);
  // The part that does not exist yet is taken as written.
  const fs::path resolved = fs::weakly_canonical(absolute, error);
  // When resolving fails, the absolute path still gives something to compare, with its links left
  // unresolved.
  const fs::path normal = (error ? absolute : resolved).lexically_normal();
  return normal.has_filename() ? normal : normal.parent_path();  // "output/." is "output"
}

bool IsModuleOfTheRun(const fs::path& path) {
  return AsciiLower(path.filename().string()).ends_with(".lua") &&
         Resolved(path.parent_path()) == Resolved(std::string(kOutputFolder));
}

RunOutputs OutputsOfTheRun(const CommandLine& command) {
  RunOutputs outputs;
  if (!command.graph.empty()) outputs.graph = Resolved(command.graph);
  if (command.hasAssets && !command.assets.empty()) outputs.engineFolder = Resolved(command.assets);
  return outputs;
}

std::string OutputOfTheRun(const RunOutputs& outputs, const std::string& path) {
  if (path.find('\0') != std::string::npos) return {};
  if (IsModuleOfTheRun(path)) return "a .lua file in ./" + std::string(kOutputFolder) + "/, where the run writes its modules";
  // Spares the file system lookups when there is nothing to compare with.
  if (outputs.graph.empty() && outputs.engineFolder.empty()) return {};
  const fs::path file = Resolved(path);
  if (!outputs.graph.empty() && file == outputs.graph) return "the story's graph, which --graph writes";
  if (!outputs.engineFolder.empty()) {
    // Only the folders that assets go to: "--assets ." leaves the game's scripts scripts.
    const auto [end, inside] =
        std::mismatch(outputs.engineFolder.begin(), outputs.engineFolder.end(), file.begin(), file.end());
    // Whole path components are compared: for the folder /g/eng, /g/eng/x/a leaves `inside` at
    // "x", while /g/eng2/x/a stops before the folder's end and does not match.
    if (end == outputs.engineFolder.end() && inside != file.end() &&
        std::find(kEngineFolderParts.begin(), kEngineFolderParts.end(), inside->string()) != kEngineFolderParts.end()) {
      return "a file in the engine's folder, which --assets writes";
    }
  }
  return {};
}

}  // namespace scriptfold
