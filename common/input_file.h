// Reading an input file whole, for both programs: only a regular file of at
// most kInputSizeLimit bytes is read, and opening never waits (a FIFO or a
// device is refused at once instead of blocking or being read for ever).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace inputfile {

// The most bytes an input file may hold: 1 GiB, far above any real script.
inline constexpr std::uint64_t kInputSizeLimit = std::uint64_t{1} << 30;

// Why an input was not read.
enum class InputProblem {
  None,
  CannotOpen,  // missing, or not readable for the user
  Folder,
  Fifo,
  CharacterDevice,
  BlockDevice,
  Socket,
  NotRegular,  // any other kind of file
  TooLarge,
  CannotRead,  // a read failed
  NulInName,   // the name holds a NUL byte, which ends a name for the system: it names no file
};

// What reading an input gave.
struct InputRead {
  InputProblem problem = InputProblem::None;
  std::uint64_t size = 0;  // the bytes read; for TooLarge, the file's size
};

// Gives room for `capacity` bytes that keeps the first `kept` bytes, read
// into the room given before.
using RoomFor = std::function<char*(std::size_t capacity, std::size_t kept)>;

// Gives what reading the file at `path` whole into the room that `room`
// gives came to: only a regular file of at most kInputSizeLimit bytes is
// read, and the room asked for is its size and one byte more, unless it
// grows while being read.
InputRead ReadInput(const std::string& path, const RoomFor& room);

// Gives the number of bytes read from `fd` into the `size` bytes at `data`
// (fewer only at the end of the file), or -1 on a read error; a read that
// a signal breaks off is taken up again.
long long ReadFully(int fd, char* data, std::size_t size);

// Gives the warning text for a refused input ("not read: it is a FIFO ..."),
// or the empty text for a problem that needs none (a missing or unreadable
// file, a folder: the failure line says enough). `size` is the file's size.
std::string ProblemText(InputProblem problem, std::uint64_t size);

}  // namespace inputfile
