#include "scriptfold/output/label_index_writer.h"

#include <gtest/gtest.h>

namespace scriptfold {
namespace {

TEST(FormatLabelIndex, NamesTheModuleFileOfEachLabelsScript) {
  const std::string text = FormatLabelIndex({{"intro.rpy", "intro", 1}, {"x.lua.rpy", "x", 1}, {"day2", "d", 1}});
  // "x.lua.rpy" writes output/x.lua.lua, and the index names that file.
  EXPECT_NE(text.find("LABELINDEX[\"intro\"] = \"intro.lua\";\n"
                      "LABELINDEX[\"x\"] = \"x.lua.lua\";\n"
                      "LABELINDEX[\"d\"] = \"day2.lua\";\n"),
            std::string::npos)
      << text;
}

TEST(IsLabelIndexName, MatchesTheIndexFileInAnyCase) {
  EXPECT_TRUE(IsLabelIndexName("LabelIndex.lua"));
  EXPECT_TRUE(IsLabelIndexName("labelindex.lua"));  // the same file where case does not count
  EXPECT_FALSE(IsLabelIndexName("LabelIndex2.lua"));
  EXPECT_FALSE(IsLabelIndexName("LabelIndex.lu"));
  EXPECT_FALSE(IsLabelIndexName("xLabelIndex.lua"));
}

}  // namespace
}  // namespace scriptfold
