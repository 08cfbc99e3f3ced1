// Doing one job of the engine's folder: a file converted, copied or made,
// written through a temporary file and renamed into place, or left alone
// when what is in place is up to date. Jobs share nothing, so they can run
// on several threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "scriptfold/assets/asset_plan.h"

namespace scriptfold {

// What a job did.
enum class JobOutcome {
  Converted,  // the file was converted and written
  Copied,     // the game's file was copied
  Made,       // a colour picture was made and written
  Kept,       // the file in place was up to date, or held the same bytes: nothing was written
  Failed,     // the source could not be read or converted, or the file not written
};

struct JobResult {
  JobOutcome outcome = JobOutcome::Kept;
  std::uint64_t bytes = 0;  // bytes written
  std::string message;      // Failed: what went wrong; otherwise empty, or what the porter should know of the
                            // file written (a sound clipped to nothing)
};

// Gives what doing `job` did, reading from `gameFolder` and writing under `engineFolder`.
JobResult RunAssetJob(const AssetJob& job, const std::filesystem::path& gameFolder,
                      const std::filesystem::path& engineFolder);

// Gives true for a file name that the engine's folder gets, whose leftover
// temporary files a run may remove.
bool IsEngineFolderFile(std::string_view name);

}  // namespace scriptfold
