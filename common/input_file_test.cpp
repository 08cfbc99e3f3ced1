/*
 * Checks the input reader against real files made in a temporary folder, and the warning texts on
 * their own. The reading tests go through one helper, which supplies a string as the room and
 * records the largest capacity asked for. That record shows how far a read went: it stays 0 when
 * the input is refused before any room is requested, and is the file's size plus one for a file
 * that keeps its size.
 */
#include "common/input_file.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/scoped_temp_dir.h"

namespace inputfile {
namespace {

namespace fs = std::filesystem;
using testsupport::ScopedTempDir;
using testsupport::WriteBytes;

// What ReadInput gave, with the bytes and the largest room asked for.
struct Reading {
  InputRead read;
  std::string bytes;
  std::size_t largestRoom = 0;
};

// The room outlives each callback, and resizing it keeps the bytes already read, as a file that
// grows while being read needs.
Reading Read(const fs::path& path) {
  Reading reading;
  std::string room;
  reading.read = ReadInput(path.string(), [&](std::size_t capacity, std::size_t kept) {
    EXPECT_LE(kept, room.size());
    room.resize(capacity);
    reading.largestRoom = std::max(reading.largestRoom, capacity);
    return room.data();
  });
  // The room is longer than what was read, so the bytes are cut to the reported size; after a
  // refusal they stay empty.
  if (reading.read.problem == InputProblem::None) reading.bytes = room.substr(0, reading.read.size);
  return reading;
}

TEST(ReadInput, ReadsARegularFileIntoRoomOfItsSize) {
  const ScopedTempDir folder;
  const std::string text(100000, 'x');
  WriteBytes(folder.path / "a.rpy", text);
  const Reading reading = Read(folder.path / "a.rpy");
  EXPECT_EQ(reading.read.problem, InputProblem::None);
  EXPECT_EQ(reading.bytes, text);
  // 100000 bytes ask for 100001: the read that leaves the last byte unfilled shows the end without
  // a second request.
  EXPECT_EQ(reading.largestRoom, text.size() + 1);

  // A size of 0 asks for 65536 bytes instead of 1, so the room is not compared here.
  WriteBytes(folder.path / "empty.rpy", "");
  EXPECT_EQ(Read(folder.path / "empty.rpy").read.problem, InputProblem::None);
  EXPECT_EQ(Read(folder.path / "empty.rpy").bytes, "");
}

// None of these may block or be read: a FIFO without a writer would wait
// for ever, a device could be endless.
TEST(ReadInput, RefusesAnythingButARegularFileAtOnce) {
  const ScopedTempDir folder;
  ASSERT_EQ(::mkfifo((folder.path / "fifo").c_str(), 0600), 0);
  fs::create_directory(folder.path / "folder");
  const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (folder.path / "socket").string();
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
  // Binding creates the socket's entry in the folder; opening it fails, so its kind comes from the
  // stat that follows.
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  // Opening follows the link, so the kind found is that of the device, not of the link.
  fs::create_symlink("/dev/null", folder.path / "device");

  const struct {
    const char* name;
    InputProblem problem;
  } cases[] = {{"fifo", InputProblem::Fifo},
               {"folder", InputProblem::Folder},
               {"socket", InputProblem::Socket},
               {"device", InputProblem::CharacterDevice},
               {"missing", InputProblem::CannotOpen}};
  for (const auto& c : cases) {
    const Reading reading = Read(folder.path / c.name);
    EXPECT_EQ(reading.read.problem, c.problem) << c.name;
    EXPECT_EQ(reading.largestRoom, 0u) << c.name;
  }
  ::close(server);

  // The system would take the name only up to a NUL byte: "a", another file.
  WriteBytes(folder.path / "a", "label a:\n");
  // The length 8 counts the NUL; without it the literal would end after "/a" and name the file
  // just written.
  const Reading nul = Read(folder.path.string() + std::string("/a\0x.rpy", 8));
  EXPECT_EQ(nul.read.problem, InputProblem::NulInName);
  EXPECT_EQ(nul.largestRoom, 0u);
}

TEST(ReadInput, RefusesAFileOverTheLimitBeforeReadingIt) {
  const ScopedTempDir folder;
  // Sparse: it takes no room on the disk.
  const fs::path path = folder.path / "huge.rpy";
  WriteBytes(path, "");
  // One byte over the limit, 1073741825, is the smallest size refused.
  fs::resize_file(path, kInputSizeLimit + 1);
  const Reading reading = Read(path);
  EXPECT_EQ(reading.read.problem, InputProblem::TooLarge);
  // The size comes from the file's status, as nothing was read.
  EXPECT_EQ(reading.read.size, kInputSizeLimit + 1);
  EXPECT_EQ(reading.largestRoom, 0u);
}

TEST(ProblemText, SaysWhyAnInputWasRefused) {
  EXPECT_EQ(ProblemText(InputProblem::Fifo, 0),
            "not read: it is a FIFO (named pipe), not a regular file; only regular files are read");
  EXPECT_EQ(ProblemText(InputProblem::CharacterDevice, 0),
            "not read: it is a character device, not a regular file; only regular files are read");
  EXPECT_EQ(ProblemText(InputProblem::TooLarge, 1073741825),
            "not read: it holds 1073741825 bytes, more than the 1073741824 (1 GiB) an input file may hold");
  EXPECT_EQ(ProblemText(InputProblem::NulInName, 0), "not read: its name holds a NUL byte, so it names no file");
  // The failure line alone tells of these.
  EXPECT_EQ(ProblemText(InputProblem::CannotOpen, 0), "");
  EXPECT_EQ(ProblemText(InputProblem::Folder, 0), "");
}

}  // namespace
}  // namespace inputfile
