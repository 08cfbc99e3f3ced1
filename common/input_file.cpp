#include "common/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace inputfile {

namespace {

// The room asked for first when the file's size says nothing (it is 0).
constexpr std::size_t kFirstRoom = std::size_t{1} << 16;

// Gives the problem of a file of this mode, None for a regular file.
InputProblem KindProblem(mode_t mode) {
  if (S_ISREG(mode)) return InputProblem::None;
  if (S_ISDIR(mode)) return InputProblem::Folder;
  if (S_ISFIFO(mode)) return InputProblem::Fifo;
  if (S_ISCHR(mode)) return InputProblem::CharacterDevice;
  if (S_ISBLK(mode)) return InputProblem::BlockDevice;
  if (S_ISSOCK(mode)) return InputProblem::Socket;
  return InputProblem::NotRegular;
}

// Gives what reading the open regular file `fd` of `size` bytes came to.
// One read fills room of the file's size and one byte more; only a file
// that grew meanwhile fills it and needs more, up to one byte past the limit.
InputRead ReadOpened(int fd, std::uint64_t size, const RoomFor& room) {
  constexpr std::uint64_t limit = kInputSizeLimit;
  std::size_t capacity = static_cast<std::size_t>(size) + 1;
  if (size == 0) capacity = kFirstRoom;
  InputRead read;
  for (;;) {
    char* data = room(capacity, static_cast<std::size_t>(read.size));
    const long long got = ReadFully(fd, data + read.size, capacity - read.size);
    if (got < 0) return {InputProblem::CannotRead, 0};
    read.size += static_cast<std::uint64_t>(got);
    if (read.size > limit) return {InputProblem::TooLarge, read.size};
    if (read.size < capacity) return read;
    capacity = static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t{capacity} * 2, limit + 1));
  }
}

}  // namespace

long long ReadFully(int fd, char* data, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, data + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<long long>(got);
}

InputRead ReadInput(const std::string& path, const RoomFor& room) {
  // The system would read the name only up to the NUL: another file.
  if (path.find('\0') != std::string::npos) return {InputProblem::NulInName, 0};
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never
  // come; what kind of file it is shows only once it is open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0) {
    // A socket, say, cannot be opened at all; it is refused for what it is.
    const InputProblem kind = ::stat(path.c_str(), &info) == 0 ? KindProblem(info.st_mode) : InputProblem::None;
    return {kind == InputProblem::None || kind == InputProblem::Folder ? InputProblem::CannotOpen : kind, 0};
  }
  InputRead read;
  if (::fstat(fd, &info) != 0) {
    read.problem = InputProblem::CannotRead;
  } else {
    read.problem = KindProblem(info.st_mode);
    read.size = static_cast<std::uint64_t>(info.st_size);
    if (read.problem == InputProblem::None && read.size > kInputSizeLimit) read.problem = InputProblem::TooLarge;
  }
  if (read.problem == InputProblem::None) {
    try {
      read = ReadOpened(fd, read.size, room);
    } catch (...) {
      ::close(fd);
      throw;
    }
  }
  ::close(fd);
  return read;
}

std::string ProblemText(InputProblem problem, std::uint64_t size) {
  std::string_view kind;
  switch (problem) {
    case InputProblem::Fifo: kind = "a FIFO (named pipe)"; break;
    case InputProblem::CharacterDevice: kind = "a character device"; break;
    case InputProblem::BlockDevice: kind = "a block device"; break;
    case InputProblem::Socket: kind = "a socket"; break;
    case InputProblem::NotRegular: kind = "a special file"; break;
    case InputProblem::NulInName: return "not read: its name holds a NUL byte, so it names no file";
    case InputProblem::TooLarge:
      return "not read: it holds " + std::to_string(size) + " bytes, more than the " +
             std::to_string(kInputSizeLimit) + " (1 GiB) an input file may hold";
    case InputProblem::None:
    case InputProblem::CannotOpen:
    case InputProblem::Folder:
    case InputProblem::CannotRead: return {};
  }
  std::string text = "not read: it is ";
  text += kind;
  text += ", not a regular file; only regular files are read";
  return text;
}

}  // namespace inputfile
