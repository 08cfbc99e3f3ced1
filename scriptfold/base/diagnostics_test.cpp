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

}  // namespace
}  // namespace scriptfold
