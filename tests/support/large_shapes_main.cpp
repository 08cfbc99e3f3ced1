// large_shapes: writes the large shapes of tests/support/large_shapes.h as
// files: FOLDER/script/NAME and FOLDER/blockwalker/NAME as inputs of the two
// fuzz targets, and FOLDER/game/ (NAME.rpy, the name lists, scriptfiles.txt,
// output/) and FOLDER/testpy/NAME/test.py for the converters themselves.
//
// Usage: large_shapes FOLDER
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/large_shapes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: large_shapes FOLDER\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path folder = argv[1];
  using testsupport::WriteBytes;
  const std::string shortNames = testsupport::kLargeShortNames;
  const std::string displayNames = testsupport::kLargeDisplayNames;
  std::string list;
  for (const testsupport::LargeShape& shape : testsupport::LargeScripts()) {
    // A script-target input: the two list lengths, the lists, the script.
    const std::string lengths{static_cast<char>(shortNames.size()), static_cast<char>(displayNames.size())};
    WriteBytes(folder / "script" / shape.name, lengths + shortNames + displayNames + shape.text);
    WriteBytes(folder / "game" / (shape.name + ".rpy"), shape.text);
    list += shape.name + ".rpy\n";
  }
  WriteBytes(folder / "game" / "scriptfiles.txt", list);
  WriteBytes(folder / "game" / "charnames.txt", shortNames);
  WriteBytes(folder / "game" / "charnames_fixed.txt", displayNames);
  fs::create_directories(folder / "game" / "output");
  for (const testsupport::LargeShape& shape : testsupport::LargeTestPys()) {
    WriteBytes(folder / "blockwalker" / shape.name, shape.text);
    WriteBytes(folder / "testpy" / shape.name / "test.py", shape.text);
  }
  return 0;
}
