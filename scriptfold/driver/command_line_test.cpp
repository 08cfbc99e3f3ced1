/*
 * Pins what ParseCommandLine makes of an argument list, given without the program name. The first
 * test reads well-formed lines; the others check refused combinations, the files a picture may not
 * replace, and the engine folder. Faults come back in the `error` field, which stays empty for a
 * good line, so each case is one call and one comparison. Messages are compared word for word, so
 * rewording one in the parser means changing it here too.
 */
#include "scriptfold/driver/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace scriptfold {
namespace {

// Options and the script may be mixed: --report still counts after "game/a.rpy" has been taken,
// while "b.rpy" comes second and is dropped without an error.
TEST(ParseCommandLine, ReadsOptionsAndTheFirstScript) {
  CommandLine line = ParseCommandLine({"--renpy", "game/a.rpy", "--report", "b.rpy"});
  EXPECT_TRUE(line.renpy);
  EXPECT_TRUE(line.report);
  EXPECT_TRUE(line.hasScript);
  EXPECT_EQ(line.script, "game/a.rpy");
  EXPECT_EQ(line.error, "");

  line = ParseCommandLine({});
  EXPECT_FALSE(line.hasScript);
  EXPECT_FALSE(line.renpy);

  // "--" ends the options; a lone "-" is a script name.
  line = ParseCommandLine({"--", "-x.rpy", "--renpy"});
  EXPECT_EQ(line.script, "-x.rpy");
  // After "--" even a known option is a plain argument; here "--renpy" comes second after "-x.rpy"
  // and so is ignored.
  EXPECT_FALSE(line.renpy);
  EXPECT_EQ(ParseCommandLine({"-"}).script, "-");

  EXPECT_TRUE(ParseCommandLine({"-h"}).help);
  EXPECT_TRUE(ParseCommandLine({"x.rpy", "--version"}).version);
  EXPECT_TRUE(ParseCommandLine({"--init"}).init);
  // The count may stand apart or be attached. When apart, the parser must consume the next
  // argument, or "3" would be taken as the script.
  EXPECT_EQ(ParseCommandLine({"-j", "3", "x.rpy"}).jobs, 3u);
  EXPECT_EQ(ParseCommandLine({"-j12"}).jobs, 12u);
  EXPECT_EQ(ParseCommandLine({"-j12"}).hasScript, false);
  // Without -j the count stays 0, a value that -j itself refuses, so 0 can only mean that no
  // number was given.
  EXPECT_EQ(ParseCommandLine({}).jobs, 0u);
}

TEST(ParseCommandLine, NamesWhatIsWrong) {
  EXPECT_EQ(ParseCommandLine({"-v"}).error, "unknown option '-v'");
  // An option must match in full: sharing the beginning "--renpy" is not enough.
  EXPECT_EQ(ParseCommandLine({"--renpy-layout", "x.rpy"}).error, "unknown option '--renpy-layout'");
  EXPECT_EQ(ParseCommandLine({"--init", "x.rpy"}).error, "--init prepares the current folder and takes no script");
  // Options that cannot go together are named.
  EXPECT_EQ(ParseCommandLine({"--init", "--renpy"}).error,
            "--init prepares the folder and converts nothing: run it alone, then scriptfold --renpy");
  // The clash is found in either order, so it cannot depend on --init having been seen first.
  EXPECT_EQ(ParseCommandLine({"--report", "--init"}).error,
            "--init prepares the folder and converts nothing: run it alone, then scriptfold --renpy");
  EXPECT_EQ(ParseCommandLine({"--verify", "--init"}).error,
            "--init prepares the folder and converts nothing: run it alone, then scriptfold --renpy");
  EXPECT_EQ(ParseCommandLine({"--init", "-j", "2"}).error,
            "--init prepares the folder and converts nothing: run it alone, then scriptfold --renpy");
  EXPECT_EQ(ParseCommandLine({"--graph", "s.dot"}).error, "--graph draws the flow that --renpy reads: give --renpy too");
  EXPECT_EQ(ParseCommandLine({"--renpy", "--graph", "s.dot", "x.rpy"}).error,
            "--graph draws a whole batch and takes no script");
  EXPECT_EQ(ParseCommandLine({"--renpy", "--graph"}).error, "--graph takes the name of the file to write");
  EXPECT_EQ(ParseCommandLine({"--renpy", "--graph", "story.dot"}).graph, "story.dot");
  // An empty name draws nothing: a usage error, with --init too.
  EXPECT_EQ(ParseCommandLine({"--renpy", "--graph", ""}).error, "--graph takes the name of the file to write");
  // The empty name is reported before the clash with --init, which would otherwise give the "run
  // it alone" message.
  EXPECT_EQ(ParseCommandLine({"--init", "--graph", ""}).error, "--graph takes the name of the file to write");
  // A script named after --graph, as if it took no file, would be replaced by the picture.
  for (const char* script : {"game/script.rpy", "a.RPY"}) {
    EXPECT_EQ(ParseCommandLine({"--renpy", "--graph", script}).error,
              "--graph " + std::string(script) +
                  " names a script (.rpy), which the picture would replace; draw the story into a file of its own "
                  "(for example story.dot)");
  }
  // The cases sit just outside both ends of 1 to 1024, plus a word and a number too large for 32
  // bits; a parser that stops at the digits or lets the value wrap would fail here.
  for (const char* count : {"0", "x", "1025", "99999999999"}) {
    EXPECT_EQ(ParseCommandLine({"-j", count}).error, "-j takes a number of scripts from 1 to 1024") << count;
  }
  EXPECT_EQ(ParseCommandLine({"-j"}).error, "-j takes a number of scripts from 1 to 1024");
}

// The picture may not replace a file the run writes or reads as a list,
// however the name reaches it.
TEST(ParseCommandLine, RefusesAGraphFileThatTheRunWrites) {
  // An absolute name can reach the output folder too, so one case is built from the folder the
  // test runs in.
  const std::string here = std::filesystem::current_path().string();
  const struct {
    std::string graph;
    std::string replaced;  // empty: allowed
  } cases[] = {
      {"output/LabelIndex.lua", "./output/LabelIndex.lua"},
      {"./output/x.lua", "./output/x.lua"},
      {"output//Flow.lua", "./output/Flow.lua"},
      {"output/../output/./intro.LUA", "./output/intro.LUA"},
      {here + "/output/a.lua", "./output/a.lua"},
      {"scriptfiles.txt", "./scriptfiles.txt"},
      {"./charnames.txt", "./charnames.txt"},
      {"output/../charnames_fixed.txt", "./charnames_fixed.txt"},
      {"story.dot", ""},
      {"output/story.dot", ""},
      {"story.lua", ""},
      {"other/output/x.lua", ""},
  };
  // Names are reduced before they are compared: "output/../output/./intro.LUA" becomes
  // "./output/intro.LUA", refused although its ending is in capitals. Both folder and ending
  // count: "output/story.dot" and "story.lua" each meet one condition only and are allowed.
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine({"--renpy", "--graph", c.graph});
    if (c.replaced.empty()) {
      EXPECT_EQ(line.error, "") << c.graph;
      EXPECT_EQ(line.graph, c.graph);
    } else {
      // The message gives the name as typed and then the reduced one, so the user can see which
      // file was meant.
      EXPECT_EQ(line.error, "--graph " + c.graph + " would replace " + c.replaced +
                                ", a file of the run; draw the story into a file of its own (for example story.dot)");
    }
  }
}

}  // namespace
}  // namespace scriptfold

namespace scriptfold {
namespace {

TEST(ParseCommandLine, TakesTheEngineFolderOfABatch) {
  const CommandLine line = ParseCommandLine({"--renpy", "--assets", "engine"});
  EXPECT_EQ(line.assets, "engine");
  EXPECT_EQ(line.error, "");
  // A batch with --renpy only: every other use is a usage error.
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } kWrong[] = {
      {{"--renpy", "--assets"}, "--assets takes the folder to write the engine's files in"},
      {{"--renpy", "--assets", ""}, "--assets takes the folder to write the engine's files in"},
      {{"--assets", "engine"}, "--assets writes the files that --renpy modules open: give --renpy too"},
      {{"--renpy", "--assets", "engine", "a.rpy"},
       "--assets writes the engine's folder of a whole batch and takes no script"},
      {{"--init", "--assets", "engine"},
       "--init prepares the folder and converts nothing: run it alone, then scriptfold --renpy"},
  };
  // The --init row also lacks --renpy, yet expects the --init message, so that check must come
  // before the one asking for --renpy. The last argument labels a failure, so no row may have an
  // empty list.
  for (const auto& row : kWrong) EXPECT_EQ(ParseCommandLine(row.arguments).error, row.error) << row.arguments.back();
}

}  // namespace
}  // namespace scriptfold
