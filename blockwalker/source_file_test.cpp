/*
 * Checks loading against real files and a named pipe in a temporary folder. Each case looks at
 * both the read flag and the warning text, because the two vary separately: a file can be read
 * with a warning, or refused without one.
 */
#include "blockwalker/source_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/scoped_temp_dir.h"

namespace blockwalker {
namespace {

using testsupport::ScopedTempDir;
using testsupport::WriteBytes;

TEST(LoadSourceTest, ReadsTheFileAndWarnsOfALoneCarriageReturn) {
  const ScopedTempDir folder;
  const std::string path = (folder.path / "test.py").string();
  WriteBytes(path, "label a:\r\n\tsay (\"x\")\r\n");
  LoadedSource source = LoadSource(path);
  EXPECT_TRUE(source.read);
  EXPECT_EQ(BytesOf(source.bytes), "label a:\r\n\tsay (\"x\")\r\n");
  EXPECT_EQ(source.warnings, "");

  WriteBytes(path, "label a:\r\tsay (\"x\")\r");
  source = LoadSource(path);
  EXPECT_TRUE(source.read);
  // Searching backwards from position 0 can match only at the start, so the rest of the message
  // may vary.
  EXPECT_EQ(source.warnings.rfind(path + ":1: warning: a carriage return without a line feed", 0), 0u)
      << source.warnings;
}

TEST(LoadSourceTest, RefusesAFifoAtOnce) {
  const ScopedTempDir folder;
  const std::string path = (folder.path / "test.py").string();
  // Nothing opens the pipe for writing, so an ordinary blocking open for reading would hang the
  // test.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const LoadedSource source = LoadSource(path);
  EXPECT_FALSE(source.read);
  EXPECT_EQ(source.warnings, path + ": warning: not read: it is a FIFO (named pipe), not a regular file; only regular "
                                    "files are read\n");
  EXPECT_FALSE(LoadSource((folder.path / "missing.py").string()).read);
  EXPECT_EQ(LoadSource((folder.path / "missing.py").string()).warnings, "");
}

}  // namespace
}  // namespace blockwalker
