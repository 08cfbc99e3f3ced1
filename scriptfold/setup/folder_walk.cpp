#include "scriptfold/setup/folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "scriptfold/model/game_files.h"

namespace scriptfold {

namespace {

constexpr std::string_view kScriptEnding = ".rpy";

// A folder on the way down from the top whose subfolders are still to be
// entered.
struct Level {
  dev_t device = 0;
  ino_t inode = 0;
  std::vector<std::string> subfolders;  // still to enter
  std::size_t prefixSize = 0;           // of its relative path, "/" included
};

// What kind of entry a folder holds, as far as the walk cares.
enum class EntryKind { Other, Folder, Wanted };

// What the walk looks for.
struct Search {
  FileWanted wanted;
  bool skipOutput;  // the top folder's output/ is left out
};

// Gives true for the name of a script.
bool IsScriptName(std::string_view name) { return name.ends_with(kScriptEnding); }

// Gives the kind of the entry `name` of the folder `fd`; a link is no
// folder, but a link to a regular file of a wanted name is wanted.
EntryKind KindOf(int fd, const dirent& entry, FileWanted wanted) {
  const std::string_view name = entry.d_name;
  unsigned char type = entry.d_type;
  struct stat info {};
  if (type == DT_UNKNOWN) {
    if (::fstatat(fd, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::Other;
    type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : S_ISLNK(info.st_mode) ? DT_LNK : DT_UNKNOWN;
  }
  if (type == DT_DIR) return EntryKind::Folder;
  if (!wanted(name)) return EntryKind::Other;
  if (type == DT_REG) return EntryKind::Wanted;
  if (type == DT_LNK && ::fstatat(fd, entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode)) return EntryKind::Wanted;
  return EntryKind::Other;
}

// Gives the level of the folder open as `fd`, whose relative path is
// `prefix`: its wanted files are appended to `paths`, its subfolders to
// enter are kept. Hidden folders are left out.
Level ReadFolder(int fd, const std::string& prefix, const Search& search, std::vector<std::string>& paths) {
  Level level;
  level.prefixSize = prefix.size();
  struct stat info {};
  if (::fstat(fd, &info) == 0) {
    level.device = info.st_dev;
    level.inode = info.st_ino;
  }
  // The listing needs a handle of its own: closing it closes its file.
  const int listed = ::dup(fd);
  DIR* dir = listed < 0 ? nullptr : ::fdopendir(listed);
  if (dir == nullptr) {
    if (listed >= 0) ::close(listed);
    return level;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    switch (KindOf(fd, *entry, search.wanted)) {
      case EntryKind::Folder:
        if (!name.starts_with('.') && !(search.skipOutput && prefix.empty() && name == kOutputFolder)) {
          level.subfolders.emplace_back(name);
        }
        break;
      case EntryKind::Wanted: paths.push_back(prefix + std::string(name)); break;
      case EntryKind::Other: break;
    }
  }
  ::closedir(dir);
  return level;
}

// Gives true when the folder open as `fd` is the one `level` stands for.
bool IsFolderOf(int fd, const Level& level) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && info.st_dev == level.device && info.st_ino == level.inode;
}

// Gives the parent of the folder open as `fd`, which it closes, opened: by
// "..", which takes one step whatever the depth, or, should that folder
// have been moved meanwhile, by its path from the top. -1 when neither works.
int OpenParent(int fd, const Level& parent, const std::filesystem::path& top, const std::string& prefix) {
  int up = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::close(fd);
  if (up >= 0 && IsFolderOf(up, parent)) return up;
  if (up >= 0) ::close(up);
  up = ::open((top / prefix.substr(0, parent.prefixSize)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (up >= 0 && IsFolderOf(up, parent)) return up;
  if (up >= 0) ::close(up);
  return -1;
}

// Gives true when the walk can come back up from the folder open as `fd`:
// a folder that may be listed but not searched has subfolders that cannot
// be entered, and no way back.
bool CanClimbOutOf(int fd) {
  const int up = ::openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (up < 0) return false;
  ::close(up);
  return true;
}

}  // namespace

std::vector<std::string> FindGameScripts(const std::filesystem::path& folder) {
  return FindFiles(folder, IsScriptName, true);
}

std::vector<std::string> FindFiles(const std::filesystem::path& folder, FileWanted wanted, bool skipOutput) {
  const Search search{wanted, skipOutput};
  std::vector<std::string> paths;
  // Only the folder the walk is in stays open, and each step down or up is
  // taken from it, so no step costs more as the folders get deeper.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return paths;
  std::string prefix;  // the relative path of the folder the walk is in, "/" included
  std::vector<Level> levels;
  levels.push_back(ReadFolder(fd, prefix, search, paths));
  while (fd >= 0) {
    Level& level = levels.back();
    if (level.subfolders.empty()) {
      levels.pop_back();
      if (levels.empty()) break;
      fd = OpenParent(fd, levels.back(), folder, prefix);
      prefix.resize(levels.back().prefixSize);
      continue;
    }
    const std::string name = std::move(level.subfolders.back());
    level.subfolders.pop_back();
    const int child = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child < 0) continue;  // unreadable, or replaced by a link meanwhile
    prefix += name;
    prefix += '/';
    Level below = ReadFolder(child, prefix, search, paths);
    if (below.subfolders.empty() || !CanClimbOutOf(child)) {
      // Nothing to enter there: the walk stays where it is.
      ::close(child);
      prefix.resize(level.prefixSize);
      continue;
    }
    ::close(fd);
    fd = child;
    levels.push_back(std::move(below));
  }
  if (fd >= 0) ::close(fd);
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace scriptfold
