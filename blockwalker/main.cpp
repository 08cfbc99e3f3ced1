// blockwalker: reads ./test.py and writes its label table to ./output.lua.
#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <string>

#include "blockwalker/block_reader.h"
#include "blockwalker/label_table_writer.h"
#include "blockwalker/source_file.h"

namespace {

constexpr const char* kSourcePath = "test.py";

int Run() {
  std::optional<std::string> source = blockwalker::LoadSource(kSourcePath);
  if (!source) {
    std::printf("Failed to load: %s\n", kSourcePath);
    return 1;
  }
  const blockwalker::ReadResult read = blockwalker::ReadBlocks(*source);
  source.reset();  // the statements hold all that is needed from here on
  for (const blockwalker::SkippedLine& skipped : read.skipped) {
    std::fprintf(stderr, "%s:%u: warning: %s\n", kSourcePath,
                 static_cast<unsigned>(skipped.line), skipped.reason.c_str());
  }
  const blockwalker::WrittenTable table = blockwalker::WriteLabelTable(read.labels, read.variables);
  std::fwrite(table.console.data(), 1, table.console.size(), stdout);
  return table.written ? 0 : 1;
}

}  // namespace

int main() {
  // A file size limit must show as a failed write, not end the run.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    return Run();
  } catch (const std::bad_alloc&) {
    // The module text could not be held in memory; output.lua stays as it was.
    std::printf("\nFailed to output\n");
    return 1;
  }
}
