#include "scriptfold/output/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace scriptfold {

namespace {

// Gives true when all of `size` bytes went to `fd`.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t put = ::write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

// Gives true when `text` went to `fd` in full with every "\n" as "\r\n".
bool WriteWithCrLf(int fd, std::string_view text) {
  std::string buffer;
  constexpr std::size_t kChunk = 1 << 16;
  buffer.reserve(kChunk * 2 + 2);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      buffer.append(text, start);
      start = text.size();
    } else {
      buffer.append(text, start, end - start);
      buffer += "\r\n";
      start = end + 1;
    }
    if (buffer.size() >= kChunk) {
      if (!WriteAll(fd, buffer.data(), buffer.size())) return false;
      buffer.clear();
    }
  }
  return WriteAll(fd, buffer.data(), buffer.size());
}

// Gives the permission bits a newly created file would get.
mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string WithCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

bool WriteTextFile(const std::string& path, std::string_view text) {
  // Keep the permissions of a file being replaced, and refuse one the user
  // may not write, as opening it for writing would.
  mode_t mode = NewFileMode();
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode) || ::access(path.c_str(), W_OK) != 0) return false;
    mode = existing.st_mode & 07777;
  }
  std::string temporary = path + ".tmpXXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, mode) == 0 && WriteWithCrLf(fd, text);
  ok = (::close(fd) == 0) && ok;
  ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace scriptfold
