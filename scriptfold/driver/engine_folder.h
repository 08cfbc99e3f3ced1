// --assets: after a batch, the engine's folder written from the game's
// files: the plan made, its jobs done on the run's threads, progress on a
// terminal, and the summary.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "scriptfold/base/words.h"
#include "scriptfold/model/asset_uses.h"

namespace scriptfold {

// What the engine's folder is written from and where.
struct EngineFolderRequest {
  std::string folder;                        // the engine's folder
  const LineList& scripts;                   // the batch's scripts, whose game folder holds the files
  const std::vector<ScriptAssetUses>& uses;  // what each module uses
  unsigned jobs = 0;                         // files done at a time; 0 for one per core
  bool terminal = false;                     // `err` is a terminal: show progress
};

// Gives true when every asset of the modules is in the engine's folder and
// no file failed; prints the gaps and warnings on `err`, the progress on
// `err` when it is a terminal, and the summary on `out`.
bool WriteEngineFolder(const EngineFolderRequest& request, std::ostream& out, std::ostream& err);

}  // namespace scriptfold
