#include "scriptfold/base/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace scriptfold {

bool ReadWholeFile(const std::string& path, std::string& content) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return false;
  }
  // Read straight into the text: its size is known for a regular file, and
  // grows by doubling for anything else.
  content.clear();
  if (S_ISREG(info.st_mode) && info.st_size > 0) content.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t size = 0;
  for (;;) {
    if (size == content.size()) content.resize(std::max<std::size_t>(content.size() * 2, 1 << 16));
    ssize_t got = ::read(fd, content.data() + size, content.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
    // A regular file is read once all the bytes it held when it was opened
    // are in: no further read is needed to find its end (one system call
    // less per script).
    if (S_ISREG(info.st_mode) && info.st_size > 0 && size >= static_cast<std::size_t>(info.st_size)) break;
  }
  content.resize(size);
  ::close(fd);
  return true;
}

}  // namespace scriptfold
