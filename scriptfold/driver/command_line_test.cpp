#include "scriptfold/driver/command_line.h"

#include <gtest/gtest.h>

namespace scriptfold {
namespace {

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
  EXPECT_FALSE(line.renpy);
  EXPECT_EQ(ParseCommandLine({"-"}).script, "-");

  EXPECT_TRUE(ParseCommandLine({"-h"}).help);
  EXPECT_TRUE(ParseCommandLine({"x.rpy", "--version"}).version);
  EXPECT_TRUE(ParseCommandLine({"--init"}).init);
}

TEST(ParseCommandLine, NamesWhatIsWrong) {
  EXPECT_EQ(ParseCommandLine({"-v"}).error, "unknown option '-v'");
  EXPECT_EQ(ParseCommandLine({"--renpy-layout", "x.rpy"}).error, "unknown option '--renpy-layout'");
  EXPECT_EQ(ParseCommandLine({"--init", "x.rpy"}).error, "--init prepares the current folder and takes no script");
}

}  // namespace
}  // namespace scriptfold
