/*
 * Carries out one planned job and reports the outcome as a JobResult instead of throwing for a
 * missing file. A colour job goes straight to writing; a job with a source file is first skipped
 * if its destination is newer, then read, converted where needed and written. The write paths all
 * meet in WriteBytes, which alone decides between Kept, Failed and the outcome its caller hands
 * in.
 */
#include "scriptfold/assets/asset_jobs.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "common/text_file.h"
#include "scriptfold/assets/audio_convert.h"
#include "scriptfold/assets/picture_convert.h"

namespace scriptfold {

namespace fs = std::filesystem;

namespace {

// Gives true when `destination` is there and newer than `source`.
bool UpToDate(const fs::path& source, const fs::path& destination) {
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(destination, error);
  // A destination that is not there yet lands here, so a first run does the work.
  if (error) return false;
  const fs::file_time_type read = fs::last_write_time(source, error);
  // Equal times count as stale, so a source saved in the same clock tick is done again.
  return !error && written > read;
}

// Gives true when the bytes of the file at `path` were read into `bytes`.
bool ReadBytes(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Gives the result of writing `bytes` to `path` through a temporary file:
// `outcome` when written, Kept when the file in place holds them already.
JobResult WriteBytes(const fs::path& path, std::string_view bytes, JobOutcome outcome) {
  std::error_code error;
  // This error is not looked at; the commit below decides success.
  fs::create_directories(path.parent_path(), error);
  textfile::TextFileOutput out = textfile::OpenTextFile(path.string());
  textfile::PutBytes(out, bytes);
  if (!textfile::CommitTextFile(out)) return {JobOutcome::Failed, 0, "could not write " + path.string()};
  if (out.unchanged) return {JobOutcome::Kept, 0, {}};
  return {outcome, bytes.size(), {}};
}

JobResult RunSound(const AssetJob& job, const fs::path& source, const fs::path& destination) {
  AudioConversion conversion = ConvertToVorbis(source.string(), job.clip);
  if (!conversion.error.empty()) return {JobOutcome::Failed, 0, source.string() + ": " + conversion.error};
  // With asIs set, the source's own bytes are copied and conversion.bytes is not used.
  if (!conversion.asIs) {
    JobResult result = WriteBytes(destination, conversion.bytes, JobOutcome::Converted);
    // The warning is also passed on when the result is Kept, but never replaces a failure's
    // message.
    if (result.outcome != JobOutcome::Failed && !conversion.warning.empty()) {
      result.message = source.string() + ": " + conversion.warning;
    }
    return result;
  }
  std::string bytes;
  if (!ReadBytes(source, bytes)) return {JobOutcome::Failed, 0, "could not read " + source.string()};
  return WriteBytes(destination, bytes, JobOutcome::Copied);
}

JobResult RunPicture(const AssetJob& job, const fs::path& source, const fs::path& destination) {
  std::string bytes;
  if (!ReadBytes(source, bytes)) return {JobOutcome::Failed, 0, "could not read " + source.string()};
  if (job.action == AssetAction::Copy) return WriteBytes(destination, bytes, JobOutcome::Copied);
  std::string error;
  const std::string png = WebpToPng(bytes, error);
  // An empty result is the sign of failure, with the reason in error.
  if (png.empty()) return {JobOutcome::Failed, 0, source.string() + ": " + error};
  return WriteBytes(destination, png, JobOutcome::Converted);
}

}  // namespace

JobResult RunAssetJob(const AssetJob& job, const fs::path& gameFolder, const fs::path& engineFolder) {
  const fs::path destination = engineFolder / job.destination;
  // A colour has no source to compare times with, so it must be handled before UpToDate and is
  // drawn on every run.
  if (job.action == AssetAction::Colour) {
    return WriteBytes(destination, SolidPng(job.colour, job.width, job.height), JobOutcome::Made);
  }
  const fs::path source = gameFolder / job.source;
  if (UpToDate(source, destination)) return {JobOutcome::Kept, 0, {}};
  if (job.action == AssetAction::Sound) return RunSound(job, source, destination);
  return RunPicture(job, source, destination);
}

// Matches the extensions the plan gives destinations: a .jpeg source is planned as .jpg. Case
// counts, so "a.PNG" gives false.
bool IsEngineFolderFile(std::string_view name) {
  return name.ends_with(".ogg") || name.ends_with(".png") || name.ends_with(".jpg");
}

}  // namespace scriptfold
