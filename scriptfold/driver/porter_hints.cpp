/*
 * Looks at a working folder and builds advice for the user as text, changing nothing on disk. One
 * function tells which inputs are missing and where to run the set-up, the other which modules in
 * the output folder belong to no listed script. Both give an empty text when there is nothing to
 * say. File system queries take an error code, so a path that cannot be examined counts as absent
 * instead of throwing.
 */
#include "scriptfold/driver/porter_hints.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/model/game_files.h"
#include "scriptfold/output/flow_glue.h"
#include "scriptfold/output/module_writer.h"

namespace scriptfold {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// A plain file of that name does not count, so a file called output still leaves the output folder
// missing.
bool IsDirectory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// Gives true when `folder` holds a .rpy file of its own.
bool HoldsScripts(const fs::path& folder) {
  // Looks at the folder's own entries only, not at those of its subfolders. A folder that cannot
  // be opened ends the loop at once and gives false.
  std::error_code error;
  for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    if (entry->path().extension() == ".rpy") return true;
  }
  return false;
}

// Gives where to run "scriptfold --init", told from what `folder` holds,
// and that it `writes` the missing lists (and makes output/ when `makesOutput`).
std::string WhereToSetUp(const fs::path& folder, std::string_view writes, bool makesOutput) {
  const std::string init = "'scriptfold --init' (it " + std::string(writes) + " from the game's .rpy files" +
                           (makesOutput ? " and makes output/)" : ")");
  // This test comes first, so a folder that is itself named game but holds another game/ is still
  // taken as the right place.
  if (IsDirectory(folder / "game")) return "this folder holds game/: run " + init + " here first";
  std::error_code error;
  // A folder given as "." has no useful last name; made absolute and resolved, "." inside /x/game
  // becomes /x/game, whose last piece is "game". If that fails, the scripts it holds can still
  // decide.
  const fs::path full = fs::weakly_canonical(fs::absolute(folder, error), error);
  if (full.filename() == "game" || HoldsScripts(folder)) {
    return "this looks like the game/ folder itself: go up to the folder that holds it (cd ..), run " + init +
           " there, and run scriptfold there";
  }
  return "run " + init + " in the folder that holds game/, and run scriptfold there";
}

// Gives the names joined as a list is written: "A", "A and B", "A, B and C".
std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (k > 0) text += k + 1 == names.size() ? " and " : ", ";
    text += names[k];
  }
  return text;
}

}  // namespace

std::string MissingInputsHint(const fs::path& folder, bool batch) {
  std::vector<std::string> missing;
  // Without a batch the script list is not needed, so its absence is not mentioned.
  const bool noScripts = batch && !Exists(folder / kScriptListFile);
  const bool noShortNames = !Exists(folder / kShortNamesFile);
  if (noScripts) missing.emplace_back(kScriptListFile);
  if (noShortNames) missing.emplace_back(kShortNamesFile);
  if (!Exists(folder / kDisplayNamesFile)) missing.emplace_back(kDisplayNamesFile);
  const bool noOutput = !IsDirectory(folder / kOutputFolder);
  // With all lists present the set-up has nothing to write, so the advice is just to make the
  // folder.
  if (missing.empty()) {
    if (!noOutput) return {};
    return "scriptfold: there is no output/ folder here, so no module can be written: make it (mkdir output) "
           "and run scriptfold again\n";
  }
  std::string text = "scriptfold: " + JoinNames(missing) + (missing.size() == 1 ? " is" : " are") + " missing here";
  // Only the gravest consequence is told, though every missing list is named: with the script list
  // and the display names both gone, the text says that there is nothing to convert.
  text += noScripts      ? ", so the batch has nothing to convert: "
          : noShortNames ? ", so no line has a known speaker: "
                         : ", so every speaker is shown by the short name the script writes: ";
  text += WhereToSetUp(folder, missing.size() == 1 ? "writes it" : "writes them", noOutput) + "\n";
  return text;
}

std::string StaleModulesNote(const fs::path& folder, const LineList& scripts) {
  // The label index is no module of a script either.
  std::unordered_set<std::string> written{"LabelIndex.lua", std::string(kFlowGlueFile)};
  // Only the last piece of the path counts, so scripts of the same file name in different folders
  // stand for one module here.
  for (const std::string& path : scripts) written.insert(ModuleName(LastPiece(path, '/')));
  std::vector<std::string> stale;
  // This error steers the loop: when the output folder is missing it is set at once and the note
  // stays empty. The type check has its own, so one unreadable entry is skipped without ending the
  // walk.
  std::error_code error;
  for (fs::directory_iterator entry(folder / kOutputFolder, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    std::error_code typeError;
    const std::string name = entry->path().filename().string();
    if (name.ends_with(".lua") && entry->is_regular_file(typeError) && !written.contains(name)) {
      stale.push_back(name);
    }
  }
  // A folder is walked in no fixed order; sorting gives the same note for the same files.
  std::sort(stale.begin(), stale.end());
  std::string text;
  for (const std::string& name : stale) {
    text += WarningText("./" + std::string(kOutputFolder) + "/" + name, 0,
                        "no script of ./" + std::string(kScriptListFile) +
                            " writes this module, and the label index names none of its labels: it is left from an "
                            "earlier list; delete it when the game no longer needs it (scriptfold deletes nothing)");
  }
  return text;
}

}  // namespace scriptfold
