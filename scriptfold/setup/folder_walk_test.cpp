#include "scriptfold/setup/folder_walk.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/scoped_temp_dir.h"

namespace scriptfold {
namespace {

namespace fs = std::filesystem;
using testsupport::ScopedTempDir;

// Gives nothing; makes a chain of `depth` folders named "d" in `folder`
// with a script at its bottom, one step at a time as the walk takes them.
void MakeChain(const fs::path& folder, int depth) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  for (int k = 0; k < depth; ++k) {
    ASSERT_EQ(::mkdirat(fd, "d", 0700), 0);
    const int below = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
    ::close(fd);
    fd = below;
    ASSERT_GE(fd, 0);
  }
  const int script = ::openat(fd, "bottom.rpy", O_WRONLY | O_CREAT, 0600);
  ::close(script);
  ::close(fd);
}

// Lowers the limit of open files until the value goes away.
struct FileLimit {
  rlimit before{};
  explicit FileLimit(rlim_t files) {
    ::getrlimit(RLIMIT_NOFILE, &before);
    rlimit lowered = before;
    lowered.rlim_cur = files;
    ::setrlimit(RLIMIT_NOFILE, &lowered);
  }
  ~FileLimit() { ::setrlimit(RLIMIT_NOFILE, &before); }
};

// Holding a handle per folder on the way down would run out of them long
// before the bottom; the walk holds two at most, and the siblings of every
// level are still visited on the way back up.
TEST(GameScripts, AreFoundAtTheBottomOfAChainDeeperThanTheFileHandles) {
  const ScopedTempDir folder;
  constexpr int kDepth = 300;
  MakeChain(folder.path, kDepth);
  testsupport::WriteBytes(folder.path / "d/d/side/s.rpy", "");
  testsupport::WriteBytes(folder.path / "top.rpy", "");
  std::string bottom;
  for (int k = 0; k < kDepth; ++k) bottom += "d/";
  bottom += "bottom.rpy";
  std::vector<std::string> found;
  {
    const FileLimit limit(40);
    found = FindGameScripts(folder.path);
  }
  EXPECT_EQ(found, (std::vector<std::string>{bottom, "d/d/side/s.rpy", "top.rpy"}));
}

}  // namespace
}  // namespace scriptfold
