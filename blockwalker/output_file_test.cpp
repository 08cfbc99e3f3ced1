/*
 * Checks the module writer against real files in a temporary folder. The fixture empties and
 * recreates a folder named after the running test, then deletes it afterwards, so differently
 * named cases cannot see each other's files. Cases compare raw bytes for the line ends and the
 * whole folder listing for leftovers, since a temporary file would lie beside the target.
 */
#include "blockwalker/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace blockwalker {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WriteOutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("blockwalker_output_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The names of everything in the folder.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
    // Directory iteration has no specified order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

TEST(WithCrLfTest, StoresEveryLineFeedAsTwoBytes) {
  EXPECT_EQ(WithCrLf("a\nb\n\nc"), "a\r\nb\r\n\r\nc");
  EXPECT_EQ(WithCrLf(""), "");
}

TEST_F(WriteOutputFileTest, ReplacesTheTargetAndLeavesNoTemporary) {
  const fs::path target = folder_ / "output.lua";
  std::ofstream(target) << "old";
  // This takes the first temporary name, so the exclusive open fails and the writer goes on to
  // output.lua.tmp1, which the rename then uses up.
  std::ofstream(folder_ / "output.lua.tmp") << "someone else's";
  ASSERT_TRUE(WriteOutputFile(target.string(), "x\ny"));
  EXPECT_EQ(ReadBytes(target), "x\r\ny");
  EXPECT_EQ(ReadBytes(folder_ / "output.lua.tmp"), "someone else's");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"output.lua", "output.lua.tmp"}));
}

TEST_F(WriteOutputFileTest, FailureLeavesTheFolderAsItWas) {
  // A folder in the target's place cannot be replaced by a file.
  const fs::path target = folder_ / "output.lua";
  // Opening still succeeds here; it is the final rename that fails, so this case reaches the
  // cleanup of the temporary file.
  fs::create_directory(target);
  EXPECT_FALSE(WriteOutputFile(target.string(), "x"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"output.lua"});
  EXPECT_TRUE(fs::is_directory(target));
  // A folder that does not exist cannot take the temporary file.
  EXPECT_FALSE(WriteOutputFile((folder_ / "missing" / "output.lua").string(), "x"));
}

}  // namespace
}  // namespace blockwalker
