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

}  // namespace
}  // namespace scriptfold
