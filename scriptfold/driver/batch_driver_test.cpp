#include "scriptfold/driver/batch_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/file_bytes.h"
#include "tests/support/scoped_temp_dir.h"

namespace scriptfold {
namespace {

namespace fs = std::filesystem;
using testsupport::ScopedCurrentDir;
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

  EXPECT_TRUE(TakeOutcome(ConvertScriptFile("a.rpy", true, state.names, state.settings), state, console));
  ScriptOutcome b = ConvertScriptFile("b.rpy", true, state.names, state.settings);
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

  const ScriptOutcome missing = ConvertScriptFile("none.rpy", true, state.names, state.settings);
  EXPECT_EQ(missing.console, "Failed to load: none.rpy\n");
  EXPECT_FALSE(missing.converted);
}

}  // namespace
}  // namespace scriptfold
