/*
 * Turns the asset uses of a batch into files in the engine's folder. WriteEngineFolder finds the
 * game folder, has a plan made from its contents, sweeps leftovers and runs the plan's jobs on
 * several threads. Each result passes through Count into one tally, and its message, if any, is
 * kept until the progress line has ended. The tally and the plan's count of missing assets then
 * give both the summary and the return value.
 */
#include "scriptfold/driver/engine_folder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>

#include "common/text_file.h"
#include "scriptfold/assets/asset_jobs.h"
#include "scriptfold/assets/asset_plan.h"
#include "scriptfold/assets/game_contents.h"
#include "scriptfold/base/diagnostics.h"
#include "scriptfold/driver/ordered_pool.h"
#include "scriptfold/setup/game_images.h"

namespace scriptfold {

namespace fs = std::filesystem;

namespace {

// What the jobs of a run did.
struct JobTally {
  // Every result counts here, failed ones included, so this is the sum of the five outcomes below
  // and reaches the number of jobs at the end.
  std::size_t done = 0;
  std::size_t converted = 0;
  std::size_t copied = 0;
  std::size_t made = 0;
  std::size_t kept = 0;
  std::size_t failed = 0;
  std::uint64_t bytes = 0;
};

void Count(JobTally& tally, const JobResult& result) {
  ++tally.done;
  tally.bytes += result.bytes;
  // There is no default case: an outcome added to JobOutcome would raise `done` but appear in no
  // column of the summary until it gets a case here.
  switch (result.outcome) {
    case JobOutcome::Converted:
      ++tally.converted;
      break;
    case JobOutcome::Copied:
      ++tally.copied;
      break;
    case JobOutcome::Made:
      ++tally.made;
      break;
    case JobOutcome::Kept:
      ++tally.kept;
      break;
    case JobOutcome::Failed:
      ++tally.failed;
      break;
  }
}

// Gives `bytes` in megabytes with one decimal.
std::string Megabytes(std::uint64_t bytes) {
  char text[32];
  // A megabyte is a million bytes here, so 1500000 gives "1.5" and anything under 50000 bytes
  // gives "0.0". The largest 64-bit count needs 16 characters, well within the buffer.
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1e6);
  return text;
}

// Gives nothing; removes what a killed run left in the folders the jobs write.
void RemoveLeftovers(const fs::path& engineFolder, const std::vector<AssetJob>& jobs) {
  std::set<fs::path> folders;
  // Many jobs share a folder; the set makes sure each is swept once.
  for (const AssetJob& job : jobs) folders.insert((engineFolder / job.destination).parent_path());
  for (const fs::path& folder : folders) {
    std::error_code error;
    // On a first run the folders do not exist yet; the overload with an error code lets them be
    // skipped without an exception.
    if (fs::is_directory(folder, error)) textfile::RemoveDeadTemporaries(folder.string(), IsEngineFolderFile);
  }
}

// Gives what a job says, at the script's line of the asset's first use.
std::string JobMessage(const AssetJob& job, const JobResult& result) {
  Diagnostics diagnostics;
  diagnostics.path = job.script;
  const std::string text = "'" + job.statement + "': " + result.message;
  // A job that did its work may still have something to say, such as a stretch past a track's end;
  // that is a warning and does not make the run fail.
  if (result.outcome == JobOutcome::Failed) {
    Error(diagnostics, job.line, text);
  } else {
    Warn(diagnostics, job.line, text);
  }
  return std::move(diagnostics.text);
}

std::string Summary(const std::string& folder, const JobTally& tally, std::size_t missing) {
  std::string text = "Engine folder " + folder + ": " + std::to_string(tally.done) +
                     " file(s): " + std::to_string(tally.converted) + " converted, " + std::to_string(tally.copied) +
                     " copied, " + std::to_string(tally.made) + " made, " + std::to_string(tally.kept) +
                     " up to date; " + Megabytes(tally.bytes) + " MB written";
  // The gaps come from the plan and the failures from the jobs, so the two are counted apart, and
  // each is named only when there are some.
  if (missing > 0) text += "; " + std::to_string(missing) + " asset(s) missing or named in another case";
  if (tally.failed > 0) text += "; " + std::to_string(tally.failed) + " file(s) failed";
  return text + "\n";
}

}  // namespace

bool WriteEngineFolder(const EngineFolderRequest& request, std::ostream& out, std::ostream& err) {
  // Found as the conversion finds the game's images; without a game folder, the one the run started in.
  bool hasImages = false;
  fs::path gameFolder = GameFolderOfScripts(request.scripts, hasImages);
  if (gameFolder.empty()) gameFolder = ".";
  const AssetPlan plan = PlanEngineFolder(ReadGameContents(gameFolder), gameFolder.generic_string(), request.uses);
  err << plan.messages;
  const fs::path engineFolder(request.folder);
  RemoveLeftovers(engineFolder, plan.jobs);
  // hardware_concurrency may give 0 when the number of cores is unknown; at least one thread is
  // needed.
  const unsigned threads = request.jobs != 0 ? request.jobs : std::max(1u, std::thread::hardware_concurrency());
  JobTally tally;
  std::string jobMessages;
  // 1000 jobs give a step of 5; 150 jobs give 0, raised to 1 because the step is a divisor below.
  const std::size_t step = std::max<std::size_t>(1, plan.jobs.size() / 200);
  // The second function changes `tally` and `jobMessages` without a lock, so its calls must come
  // one at a time; work that may run in parallel belongs in the first.
  RunInOrder<JobResult>(
      plan.jobs.size(), threads, 2 * threads,
      [&](std::size_t k) { return RunAssetJob(plan.jobs[k], gameFolder, engineFolder); },
      [&](std::size_t k, JobResult&& result) {
        Count(tally, result);
        if (!result.message.empty()) jobMessages += JobMessage(plan.jobs[k], result);
        // At most some two hundred updates, however many files.
        if (request.terminal && (tally.done % step == 0 || tally.done == plan.jobs.size())) {
          // The carriage return writes each update over the last. The counts only grow, so the
          // text never gets shorter and leaves no old characters behind.
          err << "\rassets: " << tally.done << "/" << plan.jobs.size() << " files, " << Megabytes(tally.bytes)
              << " MB written" << std::flush;
        }
      });
  if (request.terminal && !plan.jobs.empty()) err << "\n";
  err << jobMessages;
  out << Summary(request.folder, tally, plan.missing);
  if (!plan.byHand.empty()) {
    out << "To compose by hand (layered or composite images, not guessed):\n";
    for (const std::string& line : plan.byHand) out << "  " << line << "\n";
  }
  // Images left to compose by hand and jobs that only warned do not make this false.
  return plan.missing == 0 && tally.failed == 0;
}

}  // namespace scriptfold
