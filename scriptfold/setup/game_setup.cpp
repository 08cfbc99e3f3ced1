#include "scriptfold/setup/game_setup.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "common/line_ends.h"
#include "common/text_file.h"
#include "scriptfold/base/diagnostics.h"
#include "scriptfold/load/text_input.h"
#include "scriptfold/base/utf8.h"
#include "scriptfold/model/game_files.h"
#include "scriptfold/setup/folder_walk.h"
#include "scriptfold/setup/game_definitions.h"

namespace scriptfold {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPlayOrderComment =
    "// Play order: the file with label start first, then the others in path order. Check it before converting.\n";

enum class FileOutcome { Left, Written, Failed };

// Gives "1 name" or "N names".
std::string Count(std::size_t count, std::string_view noun) {
  std::string text = std::to_string(count);
  text += ' ';
  text += noun;
  if (count != 1) text += 's';
  return text;
}

// Gives true when anything (a file, a folder, a link, even a broken one) has the path.
bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// Gives what became of the file `name` in `folder`: left when it was there,
// else written with `text`; prints the console line saying so.
FileOutcome WriteNewFile(const fs::path& folder, std::string_view name, bool existed, std::string_view text,
                         std::string_view count, std::ostream& out) {
  if (existed) {
    out << "Left " << name << " as it was\n";
    return FileOutcome::Left;
  }
  if (!textfile::WriteTextFile((folder / name).string(), text)) {
    out << "Failed to write: " << name << "\n";
    return FileOutcome::Failed;
  }
  out << "Wrote " << name << " (" << count << ")\n";
  return FileOutcome::Written;
}

// Gives true when output/ is there as a folder or was made; prints the console line saying so.
bool MakeOutputFolder(const fs::path& folder, std::ostream& out) {
  const fs::path output = folder / kOutputFolder;
  std::error_code error;
  if (fs::is_directory(output, error)) {
    out << "output/ is already there\n";
    return true;
  }
  if (fs::create_directory(output, error) && !error) {
    out << "Made output/\n";
    return true;
  }
  out << "Failed to make: output/";
  if (Exists(output)) out << " (a file named output is in the way)";
  out << "\n";
  return false;
}

// Gives the lines of `texts`, each ending in a line end.
std::string Lines(const std::vector<std::string>& texts, std::string text = {}) {
  for (const std::string& line : texts) {
    text += line;
    text += '\n';
  }
  return text;
}

// Gives the paths that scriptfiles.txt can hold: the converter reads the
// list as Latin-1 when any line of it is not UTF-8, and a line break would
// split a path in two. Each path left out has a warning.
LineList ListablePaths(LineList paths, std::ostream& err) {
  LineList listable;
  for (std::string& path : paths) {
    const char* reason = !IsValidUtf8(path)                               ? "its path is not valid UTF-8"
                         : path.find_first_of("\r\n") != std::string::npos ? "its path holds a line break"
                                                                           : nullptr;
    if (reason == nullptr) {
      listable.push_back(std::move(path));
      continue;
    }
    err << WarningText(path, 0, std::string("left out of scriptfiles.txt: ") + reason);
  }
  return listable;
}

// Gives true for the name of a file that --init writes beside the scripts.
bool IsListName(std::string_view name) {
  return name == kShortNamesFile || name == kDisplayNamesFile || name == kScriptListFile;
}

// Gives what the scripts under `folder` define; each script left out, and
// each with old Mac line ends, draws a warning on `err`.
GameScan ScanGame(const fs::path& folder, std::ostream& err) {
  GameScan scan;
  const std::vector<std::string> found = FindGameScripts(folder);
  if (found.empty()) {
    err << "scriptfold: found no .rpy file under this folder, so the lists written here are empty: run "
           "'scriptfold --init' in the folder that holds game/\n";
  }
  for (const std::string& path : found) {
    ScriptLines script;
    const LoadResult loaded = LoadScriptFile((folder / path).string(), script);
    if (loaded.status == LoadStatus::InvalidUtf8) {
      err << WarningText(path, loaded.badLine, "invalid UTF-8; the script is left out");
    } else if (loaded.status != LoadStatus::Read) {
      err << WarningText(path, 0, (loaded.refusal.empty() ? "cannot be read" : loaded.refusal) + "; the script is left out");
    } else if (loaded.loneCarriageReturnLine != 0) {
      err << WarningText(path, loaded.loneCarriageReturnLine, lineends::kLoneCarriageReturnText);
    }
    if (loaded.status != LoadStatus::Read) continue;
    ScanGameScript(path, script, scan);
  }
  return scan;
}

}  // namespace

int RunGameSetup(const fs::path& folder, std::ostream& out, std::ostream& err) {
  // What a killed run left beside the lists goes before this run writes them.
  textfile::RemoveDeadTemporaries(folder.string(), IsListName);
  const GameScan scan = ScanGame(folder, err);
  const GameNames names = SettleGameNames(scan);
  err << names.notes;
  const LineList scripts = ListablePaths(PlayOrder(scan), err);

  std::vector<std::string> shortNames;
  std::vector<std::string> displayNames;
  for (const NamePair& pair : names.pairs) {
    shortNames.push_back(pair.shortName);
    displayNames.push_back(pair.displayName);
  }
  const std::string nameCount = Count(names.pairs.size(), "name");
  // Whether a list was there is settled before either is written.
  const bool hadShortNames = Exists(folder / kShortNamesFile);
  const bool hadDisplayNames = Exists(folder / kDisplayNamesFile);
  const FileOutcome shortOutcome =
      WriteNewFile(folder, kShortNamesFile, hadShortNames, Lines(shortNames), nameCount, out);
  const FileOutcome displayOutcome =
      WriteNewFile(folder, kDisplayNamesFile, hadDisplayNames, Lines(displayNames), nameCount, out);
  const FileOutcome scriptOutcome =
      WriteNewFile(folder, kScriptListFile, Exists(folder / kScriptListFile), Lines(scripts, std::string(kPlayOrderComment)),
                   Count(scripts.size(), "script"), out);
  const bool outputMade = MakeOutputFolder(folder, out);
  out << "Found " << Count(names.characters, "character") << ", "
      << Count(names.pairs.size() - names.characters, "image tag") << ", " << Count(scripts.size(), "script")
      << ".\n";
  out.flush();

  if (hadShortNames != hadDisplayNames &&
      (shortOutcome == FileOutcome::Written || displayOutcome == FileOutcome::Written)) {
    std::string text = "was already there and ";
    text += hadShortNames ? kDisplayNamesFile : kShortNamesFile;
    text += " is new; the two lists pair line by line, so check that they still do";
    err << WarningText(hadShortNames ? kShortNamesFile : kDisplayNamesFile, 0, text);
  }

  const bool failed = shortOutcome == FileOutcome::Failed || displayOutcome == FileOutcome::Failed ||
                      scriptOutcome == FileOutcome::Failed || !outputMade;
  return failed ? 1 : 0;
}

}  // namespace scriptfold
