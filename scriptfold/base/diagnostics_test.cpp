#include "scriptfold/base/diagnostics.h"

#include <gtest/gtest.h>

namespace scriptfold {
namespace {

TEST(Diagnostics, CollectsMessagesInTheCompilerConvention) {
  Diagnostics diagnostics;
  diagnostics.path = "game/a.rpy";
  Warn(diagnostics, 3, "one");
  WarnFile(diagnostics, "two");
  WarnUnloadable(diagnostics, 7, "three");
  Error(diagnostics, 9, "four");
  EXPECT_EQ(diagnostics.text,
            "game/a.rpy:3: warning: one\n"
            "game/a.rpy: warning: two\n"
            "game/a.rpy:7: warning: three; the module will not load\n"
            "game/a.rpy:9: error: four\n");
  EXPECT_EQ(diagnostics.warnings, 3u);
  // Only text that keeps the module from loading fails the run.
  EXPECT_EQ(diagnostics.unloadable, 1u);
}

// A warning of one fact that many lines give is written once, in the place
// of its first line among the other messages, with how many lines give it
// and the first five of them.
TEST(Diagnostics, WritesARepeatedWarningOnceInThePlaceOfItsFirstLine) {
  Diagnostics diagnostics;
  diagnostics.path = "a.rpy";
  RepeatedWarnings repeated;
  Warn(diagnostics, 1, "first");
  for (std::uint32_t line : {2u, 4u, 5u, 6u, 8u, 9u}) WarnRepeated(diagnostics, repeated, line, "often");
  WarnRepeated(diagnostics, repeated, 3, "once");
  Warn(diagnostics, 3, "third");
  WarnRepeated(diagnostics, repeated, 7, "twice");
  WarnRepeated(diagnostics, repeated, 10, "twice");
  PutRepeatedWarnings(diagnostics, repeated);
  EXPECT_EQ(diagnostics.text,
            "a.rpy:1: warning: first\n"
            "a.rpy:2: warning: often; on 6 lines: 2, 4, 5, 6, 8, ...\n"
            "a.rpy:3: warning: once\n"
            "a.rpy:3: warning: third\n"
            "a.rpy:7: warning: twice; on 2 lines: 7, 10\n");
  EXPECT_EQ(diagnostics.warnings, 5u);
  // Putting them again adds nothing.
  PutRepeatedWarnings(diagnostics, repeated);
  EXPECT_EQ(diagnostics.warnings, 5u);
}

}  // namespace
}  // namespace scriptfold
