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

  EXPECT_TRUE(TakeOutcome(ConvertScriptFile("a.rpy", true, state.names, state.settings), state, console));
  ScriptOutcome b = ConvertScriptFile("b.rpy", true, state.names, state.settings);
  EXPECT_FALSE(fs::exists("output/b.lua"));  // written, but not yet in place
  ++b.diagnostics.unloadable;
  EXPECT_FALSE(TakeOutcome(std::move(b), state, console));
  EXPECT_TRUE(fs::exists("output/b.lua"));
  EXPECT_EQ(err.str(),
            "b.rpy:2: warning: label 'start' has the name of the label at a.rpy:1; the label index keeps both, but "
            "the engine can reach only one\n");
  ASSERT_EQ(state.merge.labelIndex.size(), 2u);
  EXPECT_EQ(state.merge.labelIndex[1].scriptName, "b.rpy");
  ASSERT_EQ(state.merge.report.size(), 2u);

  const ScriptOutcome missing = ConvertScriptFile("none.rpy", true, state.names, state.settings);
  EXPECT_EQ(missing.console, "Failed to load: none.rpy\n");
  EXPECT_EQ(missing.state, ScriptState::NotRead);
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
  const ScriptOutcome skipped = ConvertScriptFile("one/a.rpy", true, {}, ConversionSettings{}, ModuleWrite::Never);
  EXPECT_EQ(skipped.state, ScriptState::NeverWritten);
  EXPECT_EQ(skipped.findings.labels.size(), 1u);
  EXPECT_TRUE(fs::is_empty("output"));
  for (const unsigned jobs : {1u, 2u}) {
    RunState state;
    std::ostringstream out;
    std::ostringstream err;
    ConvertScripts({"one/a.rpy", "b.rpy", "two/a.rpy"}, true, jobs, state, {out, err});
    EXPECT_FALSE(state.failed);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(state.merge.labelIndex.size(), 2u);
    EXPECT_EQ(state.merge.report.size(), 3u);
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

// A label whose name stands before it in the same script is warned about
// at its script's own path, even behind a script that was not read, on one
// thread or two.
TEST(ConvertScripts, NamesTheScriptOfALabelNameThatStandsBefore) {
  const ScopedTempDir folder;
  const ScopedCurrentDir inside(folder.path);
  fs::create_directory("output");
  WriteBytes("a.rpy", "label ch_start:\n\"a\"\nlabel ch_start:\n");
  WriteBytes("game/b.rpy", "label ch_ending:\n\"b\"\nlabel ch_ending:\nlabel lh_start:\n");
  const std::string tail = "; the label index keeps both, but the engine can reach only one\n";
  for (const unsigned jobs : {1u, 2u}) {
    RunState state;
    std::ostringstream out;
    std::ostringstream err;
    ConvertScripts({"missing.rpy", "a.rpy", "game/b.rpy"}, true, jobs, state, {out, err});
    EXPECT_EQ(out.str(), "Failed to load: missing.rpy\n");
    EXPECT_EQ(err.str(), "a.rpy:3: warning: label 'start' has the name of the label at a.rpy:1" + tail +
                             "game/b.rpy:3: warning: label 'ending' has the name of the label at game/b.rpy:1" + tail +
                             "game/b.rpy:4: warning: label 'start' has the name of the label at a.rpy:1" + tail);
    EXPECT_EQ(state.merge.labelIndex.size(), 5u);
    EXPECT_EQ(state.merge.report.size(), 2u);
  }
}

struct RunResult {
  int status;
  std::string out;
  std::string err;
};

RunResult RunWith(const std::vector<std::string>& arguments, ModulePreparer prepare = PrepareScriptModule) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunScriptfold(arguments, {out, err}, prepare);
  return {status, out.str(), err.str()};
}

// A writer whose modules Lua refuses: it writes the module as the run
// would, then spoils its temporary file with a stray "end".
textfile::TextFileOutput SpoiledModule(const std::string& baseName, const ModuleContents& contents,
                                       const std::vector<LabelPosition>& positions) {
  textfile::TextFileOutput out = PrepareScriptModule(baseName, contents, positions);
  std::ofstream(out.temporary, std::ios::app) << "end\r\n";
  return out;
}

// --verify loads each module with Lua's parser before it is put in place:
// one that Lua refuses fails the run, named with Lua's message, and the
// module there before stays.
TEST(RunScriptfold, VerifyFailsTheRunOnAModuleLuaRefuses) {
  const ScopedTempDir folder;
  const ScopedCurrentDir inside(folder.path);
  fs::create_directory("output");
  WriteBytes("intro.rpy", "label ch_start:\n\"Hi.\"\n");
  WriteBytes("output/intro.lua", "old\n");
  WriteBytes("charnames.txt", "");
  WriteBytes("charnames_fixed.txt", "");
  const RunResult verified = RunWith({"--verify", "intro.rpy"}, SpoiledModule);
  EXPECT_EQ(verified.status, 1);
  EXPECT_EQ(verified.out, "\nfailed!");
  EXPECT_EQ(verified.err, "./output/intro.lua: error: the module will not load in Lua: ./output/intro.lua:24: "
                          "<eof> expected near 'end'\n");
  EXPECT_EQ(testsupport::ReadBytes("output/intro.lua"), "old\n");

  // Without --verify nothing loads the module: the spoiled one is put in place.
  EXPECT_EQ(RunWith({"intro.rpy"}, SpoiledModule).status, 0);
  EXPECT_TRUE(testsupport::ReadBytes("output/intro.lua").ends_with("end\r\n"));
}

TEST(RunScriptfold, VerifyPutsWhatLoadsInPlace) {
  const ScopedTempDir folder;
  const ScopedCurrentDir inside(folder.path);
  fs::create_directory("output");
  WriteBytes("intro.rpy", "label ch_start:\n\"Hi.\"\n");
  WriteBytes("scriptfiles.txt", "intro.rpy\n");
  const RunResult first = RunWith({"--verify"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(first.out.ends_with("\nsuccesful!"));
  EXPECT_TRUE(fs::exists("output/intro.lua"));
  EXPECT_TRUE(testsupport::ReadBytes("output/LabelIndex.lua").ends_with("LABELINDEX[\"start\"] = \"intro.lua\";\r\n"));

  // Again, over files that already hold the same bytes: those are judged.
  const RunResult again = RunWith({"--verify"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err, first.err);
}

// A script whose module would be the label index's file is refused in both
// modes, so neither replaces the other; the rest of the batch goes on.
TEST(RunScriptfold, RefusesAScriptWhoseModuleWouldBeTheLabelIndex) {
  const ScopedTempDir folder;
  const ScopedCurrentDir inside(folder.path);
  fs::create_directory("output");
  WriteBytes("game/LabelIndex.rpy", "label ch_other:\n\"x\"\n");
  WriteBytes("labelindex.rpy", "label third:\n");
  WriteBytes("a.rpy", "label ch_start:\n\"a\"\n");
  WriteBytes("scriptfiles.txt", "game/LabelIndex.rpy\nlabelindex.rpy\na.rpy\n");
  const std::string refusal =
      ": warning: not converted: its module would be ./output/LabelIndex.lua, the label index's file; rename the "
      "script (for example to LabelIndex_script.rpy)\n";

  const RunResult batch = RunWith({});
  EXPECT_EQ(batch.status, 1);
  EXPECT_NE(batch.out.find("Failed to load: game/LabelIndex.rpy\nFailed to load: labelindex.rpy\n"), std::string::npos)
      << batch.out;
  EXPECT_NE(batch.err.find("game/LabelIndex.rpy" + refusal), std::string::npos) << batch.err;
  const std::string index = testsupport::ReadBytes("output/LabelIndex.lua");
  EXPECT_NE(index.find("LABELINDEX[\"start\"] = \"a.lua\";"), std::string::npos) << index;
  EXPECT_EQ(index.find("other"), std::string::npos) << index;

  const RunResult single = RunWith({"game/LabelIndex.rpy"});
  EXPECT_EQ(single.status, 1);
  EXPECT_EQ(testsupport::ReadBytes("output/LabelIndex.lua"), index);
}

// With --renpy, a script whose module would be Flow.lua is refused too; the
// glue stays the batch's own. Without it, such a module is just a module.
TEST(RunScriptfold, RefusesAScriptWhoseModuleWouldBeTheFlowGlueWithRenpy) {
  const ScopedTempDir folder;
  const ScopedCurrentDir inside(folder.path);
  fs::create_directory("output");
  WriteBytes("flow.rpy", "label other:\n    \"x\"\n");
  WriteBytes("a.rpy", "default score = 2\nlabel start:\n    \"a\"\n");
  WriteBytes("scriptfiles.txt", "flow.rpy\na.rpy\n");

  const RunResult batch = RunWith({"--renpy"});
  EXPECT_EQ(batch.status, 1);
  EXPECT_NE(batch.err.find("flow.rpy: warning: not converted: its module would be ./output/flow.lua, the flow's glue "
                           "(Flow.lua); rename the script (for example to flow_script.rpy)\n"),
            std::string::npos)
      << batch.err;
  EXPECT_NE(testsupport::ReadBytes("output/Flow.lua").find("STORE.score = 2;"), std::string::npos);

  fs::remove("output/Flow.lua");
  EXPECT_EQ(RunWith({"flow.rpy"}).status, 0);
  EXPECT_TRUE(fs::exists("output/flow.lua"));
}

// A listed file the run writes itself is never read as a script: missing on
// the first run, it would be converted by the second into a module of its
// own (./output/Flow.lua.lua). A script in ./output/ that is no .lua file,
// or in the engine's folder outside its asset folders, is converted as any
// other.
TEST(RunScriptfold, RefusesAListedFileThatTheRunWritesItself) {
  const ScopedTempDir folder;
  const ScopedCurrentDir inside(folder.path);
  fs::create_directory("output");
  WriteBytes("a.rpy", "label start:\n    \"a\"\n");
  WriteBytes("output/kept.rpy", "label kept:\n    \"k\"\n");
  WriteBytes("engine/kept2.rpy", "label kept2:\n    \"k\"\n");
  WriteBytes("scriptfiles.txt", "./output/Flow.lua\noutput/../output/a.lua\nstory.dot\nengine/music/x.ogg\n"
                                "output/kept.rpy\nengine/kept2.rpy\na.rpy\n");
  const std::vector<std::string> options = {"--renpy", "--graph", "story.dot", "--assets", "engine"};
  const std::string refused = ": warning: not converted: it is ";

  for (int run = 1; run <= 2; ++run) {
    const RunResult batch = RunWith(options);
    EXPECT_EQ(batch.status, 1) << "run " << run;
    for (const char* listed : {"./output/Flow.lua", "output/../output/a.lua", "story.dot", "engine/music/x.ogg"}) {
      EXPECT_NE(batch.out.find("Failed to load: " + std::string(listed) + "\n"), std::string::npos) << batch.out;
    }
    EXPECT_NE(batch.err.find("./output/Flow.lua" + refused +
                             "a .lua file in ./output/, where the run writes its modules, not a script of the game\n"),
              std::string::npos)
        << batch.err;
    EXPECT_NE(batch.err.find("story.dot" + refused + "the story's graph, which --graph writes, not a script of the game\n"),
              std::string::npos)
        << batch.err;
    EXPECT_NE(batch.err.find("engine/music/x.ogg" + refused +
                             "a file in the engine's folder, which --assets writes, not a script of the game\n"),
              std::string::npos)
        << batch.err;
    EXPECT_TRUE(fs::exists("output/kept.lua"));
    EXPECT_TRUE(fs::exists("output/kept2.lua"));
    EXPECT_FALSE(fs::exists("output/Flow.lua.lua"));
    EXPECT_FALSE(fs::exists("output/a.lua.lua"));
    // A failed run draws no graph; a Flow.lua of an earlier run stands in
    // for the one this run would have written.
    WriteBytes("story.dot", "digraph story {}\n");
    WriteBytes("output/Flow.lua", "Flow = {}\n");
  }
  EXPECT_FALSE(fs::exists("output/story.dot.lua"));
}

// The loading's warnings come before the conversion's, and a killed run's
// leftover in ./output/ is gone after the next run.
TEST(RunScriptfold, WarnsAboutLoneCarriageReturnsAndRemovesLeftovers) {
  const ScopedTempDir folder;
  const ScopedCurrentDir inside(folder.path);
  fs::create_directory("output");
  WriteBytes("s.rpy", "label start:\nm \"Hi.\"\r\"Two.\"\r\n");
  WriteBytes("charnames.txt", "k\n");
  WriteBytes("charnames_fixed.txt", "Kai\r\n");
  WriteBytes("output/s.lua.tmp999999999-0abcd", "left by a run that is gone");
  const RunResult run = RunWith({"s.rpy"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err.rfind("s.rpy:2: warning: a carriage return without a line feed (an old Mac line end) ends no line", 0),
            0u)
      << run.err;
  EXPECT_NE(run.err.find("s.rpy:2: warning: unknown speaker 'm'"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists("output/s.lua.tmp999999999-0abcd"));
}

}  // namespace
}  // namespace scriptfold
