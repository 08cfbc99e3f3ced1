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

std::optional<ByteBuffer> LoadSource(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  // One read into a buffer of the file's size (and one byte more, to see the
  // end), then reads into a buffer twice as large whenever it is full, in
  // case the file grew (or is no regular file). A folder opens but cannot be
  // read; that shows up as a read error.
  ByteBuffer content;
  struct stat status {};
  std::size_t expected = 0;
  if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode)) expected = static_cast<std::size_t>(status.st_size);
  ReserveBytes(content, expected + 1);
  long got = 0;
  while ((got = ReadFully(file, content.data.get() + content.size, content.capacity - content.size)) > 0) {
    content.size += static_cast<std::size_t>(got);
    if (content.size == content.capacity) ReserveBytes(content, 2 * content.capacity + 65536);
  }
  ::close(file);
  if (got < 0) return std::nullopt;
  return content;
}

}  // namespace blockwalker
