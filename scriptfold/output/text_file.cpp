#include "scriptfold/output/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace scriptfold {

namespace {

// The buffer goes to disk once it holds this much; it has room for twice as
// much, so a stretch of text is mostly copied in one piece.
constexpr std::size_t kChunk = kTextFileBuffer / 2;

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

// Writes the buffered bytes out and empties the buffer.
void Flush(TextFileOutput& out) {
  out.ok = out.ok && WriteAll(out.fd, out.buffer.get(), out.used);
  out.used = 0;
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

TextFileOutput OpenTextFile(const std::string& path) {
  TextFileOutput out;
  out.path = path;
  // Keep the permissions of a file being replaced, and refuse one the user
  // may not write, as opening it for writing would.
  mode_t mode = NewFileMode();
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode) || ::access(path.c_str(), W_OK) != 0) return out;
    mode = existing.st_mode & 07777;
  }
  out.temporary = path + ".tmpXXXXXX";
  out.fd = ::mkstemp(out.temporary.data());
  if (out.fd < 0) return out;
  out.ok = ::fchmod(out.fd, mode) == 0;
  // Left uninitialised: only bytes put into it are ever read.
  out.buffer = std::make_unique_for_overwrite<char[]>(kTextFileBuffer);
  return out;
}

void PutText(TextFileOutput& out, std::string_view text) {
  // The stretches between line feeds are copied whole into the buffer, which
  // holds less than kChunk bytes whenever a stretch starts.
  while (out.ok && !text.empty()) {
    // One byte of the room stays spare for the "\r" in front of a line feed.
    const std::string_view part = text.substr(0, kTextFileBuffer - out.used - 1);
    const std::size_t feed = part.find('\n');
    std::size_t length = feed == std::string_view::npos ? part.size() : feed;
    text.copy(out.buffer.get() + out.used, length);
    out.used += length;
    if (feed != std::string_view::npos) {
      out.buffer[out.used++] = '\r';
      out.buffer[out.used++] = '\n';
      ++length;
    }
    text.remove_prefix(length);
    if (out.used >= kChunk) Flush(out);
  }
}

bool CommitTextFile(TextFileOutput& out) {
  if (out.fd < 0) return false;
  Flush(out);
  bool ok = (::close(out.fd) == 0) && out.ok;
  out.fd = -1;
  ok = ok && std::rename(out.temporary.c_str(), out.path.c_str()) == 0;
  if (!ok) ::unlink(out.temporary.c_str());
  return ok;
}

bool WriteTextFile(const std::string& path, std::string_view text) {
  TextFileOutput out = OpenTextFile(path);
  PutText(out, text);
  return CommitTextFile(out);
}

}  // namespace scriptfold
