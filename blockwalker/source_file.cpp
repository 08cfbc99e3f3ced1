#include "blockwalker/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace blockwalker {

namespace {

// Gives the number of bytes read into `size` bytes at `data` (fewer only at
// the end of the file), or -1 on a read error.
long ReadFully(int file, char* data, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(file, data + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<long>(got);
}

}  // namespace

std::optional<std::string> LoadSource(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  // One read into a buffer of the file's size, then small reads until the
  // end, in case the file grew (or is no regular file). A folder opens but
  // cannot be read; that shows up as a read error.
  std::string content;
  struct stat status {};
  if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
    content.resize(static_cast<std::size_t>(status.st_size));
  }
  long got = ReadFully(file, content.data(), content.size());
  if (got >= 0) {
    content.resize(static_cast<std::size_t>(got));
    char piece[65536];
    while ((got = ReadFully(file, piece, sizeof piece)) > 0) content.append(piece, static_cast<std::size_t>(got));
  }
  ::close(file);
  if (got < 0) return std::nullopt;
  return content;
}

}  // namespace blockwalker
