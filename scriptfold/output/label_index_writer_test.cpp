#include "scriptfold/output/label_index_writer.h"

#include <gtest/gtest.h>

namespace scriptfold {
namespace {

TEST(IndexedModuleName, RemovesRpyAndLuaThenAppendsLua) {
  EXPECT_EQ(IndexedModuleName("intro.rpy"), "intro.lua");
  EXPECT_EQ(IndexedModuleName("x.lua"), "x.lua");
  EXPECT_EQ(IndexedModuleName("x.lua.rpy"), "x.lua");
  EXPECT_EQ(IndexedModuleName("intro"), "intro.lua");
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
