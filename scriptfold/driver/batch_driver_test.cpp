#include "scriptfold/driver/batch_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/file_bytes.h"
#include "tests/support/scoped_temp_dir.h"

namespace scriptfold {
namespace {

namespace fs = std::filesystem;
using testsupport::ScopedCurrentDir;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
using testsupport::ScopedTempDir;

// The outcomes of a batch are taken in list order: warnings about a label
// name used before, the module put in place, and a module that will not
// load written but counted against the run.
TEST(TakeOutcome, PutsTheModuleInPlaceAndJudgesTheRun) {
  const ScopedTempDir folder;
  const ScopedCurrentDir inside(folder.path);
  fs::create_directory("output");
  WriteBytes("a.rpy", "label ch_start:\n\"a\"\n");
  WriteBytes("b.rpy", "\"b\"\nlabel lh_start:\n");
  RunState state;
  std::ostringstream out;
  std::ostringstream err;
  const Console console{out, err};

  EXPECT_TRUE(TakeOutcome(ConvertScriptFile("a.rpy", true, state.names, ScriptLayout::Flat), state, console));
  ScriptOutcome b = ConvertScriptFile("b.rpy", true, state.names, ScriptLayout::Flat);
  EXPECT_FALSE(fs::exists("output/b.lua"));  // written, but not yet in place
  ++b.diagnostics.unloadable;
  EXPECT_FALSE(TakeOutcome(std::move(b), state, console));
  EXPECT_TRUE(fs::exists("output/b.lua"));
  EXPECT_EQ(err.str(),
            "b.rpy:2: warning: label 'start' has the name of the label at a.rpy:1; the label index keeps both, but "
            "the engine can reach only one\n");
  ASSERT_EQ(state.labelIndex.size(), 2u);
  EXPECT_EQ(state.labelIndex[1].scriptName, "b.rpy");
  ASSERT_EQ(state.report.size(), 2u);

  const ScriptOutcome missing = ConvertScriptFile("none.rpy", true, state.names, ScriptLayout::Flat);
  EXPECT_EQ(missing.console, "Failed to load: none.rpy\n");
  EXPECT_FALSE(missing.converted);
}

// Of the scripts that write one module, the last one read writes it; the
// others write nothing at all, while their messages, labels and report rows
// stay: a module already holding the last one's bytes is not touched. A
// later script that cannot be read leaves the module of the one before it,
// as a run that wrote both in turn would.
TEST(ConvertScripts, OnlyTheLastScriptOfAModuleWritesIt) {
  const ScopedTempDir folder;
  const ScopedCurrentDir inside(folder.path);
  fs::create_directory("output");
  WriteBytes("one/a.rpy", "label ch_one:\n\"one\"\n");
  WriteBytes("two/a.rpy", "label ch_two:\n\"two\"\n");
  WriteBytes("b.rpy", "\"b\"\n");
  const ScriptOutcome skipped = ConvertScriptFile("one/a.rpy", true, {}, ScriptLayout::Flat, ModuleWrite::Never);
  EXPECT_TRUE(skipped.converted);
  EXPECT_EQ(skipped.labels.size(), 1u);
  EXPECT_TRUE(fs::is_empty("output"));
  for (const unsigned jobs : {1u, 2u}) {
    RunState state;
    std::ostringstream out;
    std::ostringstream err;
    ConvertScripts({"one/a.rpy", "b.rpy", "two/a.rpy"}, true, jobs, state, {out, err});
    EXPECT_FALSE(state.failed);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(state.labelIndex.size(), 2u);
    EXPECT_EQ(state.report.size(), 3u);
    const std::string two = ReadBytes("output/a.lua");
    EXPECT_NE(two.find("two"), std::string::npos);
    EXPECT_EQ(two.find("one"), std::string::npos);

    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time("output/a.lua", stamp);
    RunState again;
    ConvertScripts({"one/a.rpy", "b.rpy", "two/a.rpy"}, true, jobs, again, {out, err});
    EXPECT_EQ(fs::last_write_time("output/a.lua"), stamp);

    fs::remove_all("output");
    fs::create_directory("output");
    RunState unread;
    ConvertScripts({"one/a.rpy", "b.rpy", "two/a.rpy", "three/a.rpy"}, true, jobs, unread, {out, err});
    EXPECT_TRUE(unread.failed);
    EXPECT_EQ(out.str(), "Failed to load: three/a.rpy\n");
    EXPECT_EQ(ReadBytes("output/a.lua"), two);
    fs::remove_all("output");
    fs::create_directory("output");
  }
}

}  // namespace
}  // namespace scriptfold
