#include "common/text_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/unprivileged.h"

namespace textfile {
namespace {

namespace fs = std::filesystem;
using testsupport::RunUnprivileged;
using testsupport::ScopedTempDir;

using testsupport::ReadBytes;
using testsupport::WriteBytes;

// The names of everything in `folder`, sorted.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// The permission bits a file created with 0666 gets in this process.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

TEST(WithCrLf, TurnsEveryLineFeedIntoCrLf) {
  const std::pair<const char*, const char*> cases[] = {
      {"a\nb\r\n\n", "a\r\nb\r\r\n\r\n"},
      {"a\nb\n\nc", "a\r\nb\r\n\r\nc"},
      {"", ""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(WithCrLf(text), expected) << text;
}

// The file is filled through a fixed buffer: texts longer than it, line feeds
// on either side of its edge and runs of line feeds must come out as WithCrLf
// gives them, whether put whole or in small pieces.
TEST(TextFileOutput, GivesTheBytesOfWithCrLfAcrossBufferEdges) {
  std::string text;
  for (std::size_t k = 0; text.size() < 3 * kTextFileBuffer; ++k) {
    text.append(k % 97, 'x');
    text.append(k % 5 == 0 ? 3 : 1, '\n');
  }
  text += std::string(kTextFileBuffer + 3, 'y') + "\n";
  const ScopedTempDir folder;
  const fs::path path = folder.path / "text_file_output_test.lua";
  ASSERT_TRUE(WriteTextFile(path.string(), text));
  EXPECT_EQ(ReadBytes(path), WithCrLf(text));
  TextFileOutput out = OpenTextFile(path.string());
  for (std::size_t at = 0; at < text.size(); at += 1000) PutText(out, std::string_view(text).substr(at, 1000));
  ASSERT_TRUE(CommitTextFile(out));
  EXPECT_EQ(ReadBytes(path), WithCrLf(text));
  EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"text_file_output_test.lua"});
}

// Bytes put as they are keep their place among text put with conversion,
// whether they fit the buffer's room or are larger than the whole buffer.
TEST(TextFileOutput, PutsBytesAsTheyAreInOrderWithText) {
  const std::string large(kTextFileBuffer + 5, 'b');
  const ScopedTempDir folder;
  const fs::path path = folder.path / "bytes.lua";
  TextFileOutput out = OpenTextFile(path.string());
  std::string expected;
  for (int k = 0; k < 40; ++k) {
    PutText(out, "t\n");
    const std::string bytes = k % 10 == 9 ? large : std::string(static_cast<std::size_t>(k) * 997, 'a') + "\r\n\n";
    PutBytes(out, bytes);
    expected += "t\r\n" + bytes;
  }
  ASSERT_TRUE(CommitTextFile(out));
  EXPECT_EQ(ReadBytes(path), expected);
}

TEST(TextFileOutput, ReplacesTheTargetAndLeavesOtherFilesAlone) {
  const ScopedTempDir folder;
  const fs::path target = folder.path / "output.lua";
  WriteBytes(target, "old");
  // Files that look like temporary files of other runs are not touched.
  WriteBytes(folder.path / "output.lua.tmp", "someone else's");
  WriteBytes(folder.path / "output.lua.tmpXXXXXX", "another run's");
  ASSERT_TRUE(WriteTextFile(target.string(), "x\ny"));
  EXPECT_EQ(ReadBytes(target), "x\r\ny");
  EXPECT_EQ(ReadBytes(folder.path / "output.lua.tmp"), "someone else's");
  EXPECT_EQ(ReadBytes(folder.path / "output.lua.tmpXXXXXX"), "another run's");
  EXPECT_EQ(Entries(folder.path), (std::vector<std::string>{"output.lua", "output.lua.tmp", "output.lua.tmpXXXXXX"}));
}

TEST(TextFileOutput, KeepsTheReplacedFilesPermissionBits) {
  const ScopedTempDir folder;
  // Bits that differ from a new file's and the bits a new file gets anyway.
  for (const mode_t mode : {mode_t{0640}, mode_t{0600}, mode_t{0755}, mode_t{0604}, NewFileMode()}) {
    const fs::path target = folder.path / "m.lua";
    WriteBytes(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    ASSERT_TRUE(WriteTextFile(target.string(), "new\n")) << std::oct << mode;
    EXPECT_EQ(ReadBytes(target), "new\r\n");
    EXPECT_EQ(ModeOf(target), mode) << std::oct << mode;
  }
  const fs::path fresh = folder.path / "fresh.lua";
  ASSERT_TRUE(WriteTextFile(fresh.string(), "new\n"));
  EXPECT_EQ(ModeOf(fresh), NewFileMode());
}

TEST(TextFileOutput, FailureLeavesTheFolderAsItWas) {
  const ScopedTempDir folder;
  // A folder in the target's place cannot be replaced by a file.
  const fs::path target = folder.path / "output.lua";
  fs::create_directory(target);
  EXPECT_FALSE(OpenTextFile(target.string()).ok);
  EXPECT_FALSE(WriteTextFile(target.string(), "x"));
  EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"output.lua"});
  EXPECT_TRUE(fs::is_directory(target));
  // A folder that does not exist cannot take the temporary file.
  EXPECT_FALSE(WriteTextFile((folder.path / "missing" / "output.lua").string(), "x"));
  // A rename that fails at the end (a folder took the target's place while
  // the file was written) removes the temporary file.
  const fs::path late = folder.path / "late.lua";
  TextFileOutput out = OpenTextFile(late.string());
  ASSERT_TRUE(out.ok);
  PutText(out, "text\n");
  fs::create_directory(late);
  EXPECT_FALSE(CommitTextFile(out));
  EXPECT_EQ(Entries(folder.path), (std::vector<std::string>{"late.lua", "output.lua"}));
}

TEST(TextFileOutput, AnOutputLeftUncommittedRemovesItsTemporaryFile) {
  const ScopedTempDir folder;
  const fs::path target = folder.path / "output.lua";
  WriteBytes(target, "old");
  {
    TextFileOutput out = OpenTextFile(target.string());
    ASSERT_TRUE(out.ok);
    PutText(out, std::string(3 * kTextFileBuffer, 'x'));  // some of it already on disk
    EXPECT_EQ(Entries(folder.path).size(), 2u);
  }
  EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"output.lua"});
  EXPECT_EQ(ReadBytes(target), "old");

  // A moved output hands its file on: the one moved from removes nothing,
  // and an output moved over drops its own file.
  TextFileOutput kept;
  {
    TextFileOutput first = OpenTextFile(target.string());
    PutText(first, "first\n");
    kept = OpenTextFile(target.string());
    EXPECT_EQ(Entries(folder.path).size(), 3u);
    kept = std::move(first);
    EXPECT_EQ(Entries(folder.path).size(), 2u);
  }
  EXPECT_EQ(Entries(folder.path).size(), 2u);
  TextFileOutput last(std::move(kept));
  ASSERT_TRUE(CommitTextFile(last));
  EXPECT_EQ(ReadBytes(target), "first\r\n");
  EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"output.lua"});
}

// A batch writes modules on several threads and puts them in place in its
// own order: a finished output holds its complete file until it is committed
// or goes away, and outputs opened on many threads at once never share a
// temporary file.
TEST(TextFileOutput, FinishedOutputsWaitForTheirCommit) {
  const ScopedTempDir folder;
  const fs::path target = folder.path / "m.lua";
  WriteBytes(target, "old");
  TextFileOutput later = OpenTextFile(target.string());
  PutText(later, "later\n");
  ASSERT_TRUE(FinishTextFile(later));
  {
    TextFileOutput dropped = OpenTextFile(target.string());
    PutText(dropped, "dropped");
    ASSERT_TRUE(FinishTextFile(dropped));
    EXPECT_EQ(Entries(folder.path).size(), 3u);
  }
  EXPECT_EQ(Entries(folder.path).size(), 2u);
  EXPECT_EQ(ReadBytes(target), "old");
  ASSERT_TRUE(CommitTextFile(later));
  EXPECT_EQ(ReadBytes(target), "later\r\n");

  std::vector<TextFileOutput> outputs(64);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int k = t; k < 64; k += 4) outputs[k] = OpenTextFile((folder.path / ("m" + std::to_string(k))).string());
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::set<std::string> names;
  for (TextFileOutput& out : outputs) {
    ASSERT_TRUE(out.ok);
    names.insert(out.temporary);
  }
  EXPECT_EQ(names.size(), outputs.size());
}

TEST(TextFileOutput, OutputsOpenAtOnceGetTheirOwnTemporaryFiles) {
  const ScopedTempDir folder;
  const fs::path target = folder.path / "output.lua";
  TextFileOutput first = OpenTextFile(target.string());
  TextFileOutput second = OpenTextFile(target.string());
  ASSERT_TRUE(first.ok && second.ok);
  EXPECT_NE(first.temporary, second.temporary);
  for (const TextFileOutput* out : {&first, &second}) {
    EXPECT_EQ(out->temporary.rfind(target.string() + ".tmp", 0), 0u) << out->temporary;
  }
  PutText(first, "first");
  PutText(second, "second");
  ASSERT_TRUE(CommitTextFile(first));
  ASSERT_TRUE(CommitTextFile(second));
  EXPECT_EQ(ReadBytes(target), "second");
  EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"output.lua"});
}

TEST(TextFileOutput, RefusesATargetOrFolderTheUserMayNotWrite) {
  const ScopedTempDir folder;
  const fs::path target = folder.path / "output.lua";
  WriteBytes(target, "old");
  // The folder itself would take a temporary file and the rename.
  ASSERT_EQ(::chmod(folder.path.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  const int refused = RunUnprivileged([&] {
    const TextFileOutput out = OpenTextFile(target.string());
    return !out.ok && out.fd < 0 && out.temporary.empty() && !WriteTextFile(target.string(), "new");
  });
  if (refused == 77) GTEST_SKIP() << "cannot give up root's rights here";
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(ReadBytes(target), "old");
  EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"output.lua"});

  ASSERT_EQ(::chmod(folder.path.c_str(), 0555), 0);
  EXPECT_EQ(RunUnprivileged([&] { return !WriteTextFile((folder.path / "new.lua").string(), "new"); }), 0);
  EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"output.lua"});
}

// Gives the id of a process that has ended and been waited for.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A killed run leaves its temporary file; the next run removes it, but
// never the file of a run still going, nor a file of another name.
TEST(RemoveDeadTemporaries, RemovesOnlyTheFilesOfEndedRunsForItsTargets) {
  const ScopedTempDir folder;
  const std::string dead = std::to_string(EndedProcess());
  const std::string live = std::to_string(::getpid());
  const std::vector<std::string> gone = {"a.lua.tmp" + dead + "-0k3x9", "LabelIndex.lua.tmp" + dead + "-1200zzzz"};
  const std::vector<std::string> kept = {
      "a.lua.tmp" + live + "-0k3x9",     // this process runs
      "notes.txt.tmp" + dead + "-0k3x9",  // no target of the run
      "a.lua.tmp" + dead + "-0k3x",      // no count before the letters
      "a.lua.tmp" + dead + "-0k3X9",     // a capital letter
      "a.lua.tmp" + dead + "0k3x9",      // no dash
      "a.lua.tmp-0k3x9",                  // no process
      "a.lua",
  };
  for (const std::string& name : gone) WriteBytes(folder.path / name, "left");
  for (const std::string& name : kept) WriteBytes(folder.path / name, "mine");
  fs::create_directory(folder.path / ("b.lua.tmp" + dead + "-0abcd"));  // a folder, not a file of the run

  EXPECT_EQ(RemoveDeadTemporaries(folder.path.string(), [](std::string_view target) { return target.ends_with(".lua"); }),
            gone.size());
  std::vector<std::string> left = kept;
  left.push_back("b.lua.tmp" + dead + "-0abcd");
  std::sort(left.begin(), left.end());
  EXPECT_EQ(Entries(folder.path), left);
  EXPECT_EQ(RemoveDeadTemporaries((folder.path / "missing").string(), [](std::string_view) { return true; }), 0u);
}

}  // namespace
}  // namespace textfile
