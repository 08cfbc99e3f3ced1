// blockwalker: reads ./test.py and writes its label table to ./output.lua.
#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <string>

#include "blockwalker/conversion.h"
#include "blockwalker/source_file.h"

namespace {

constexpr const char* kSourcePath = "test.py";
constexpr const char* kOutputPath = "output.lua";

int Run() {
  const std::optional<blockwalker::ByteBuffer> source = blockwalker::LoadSource(kSourcePath);
  if (!source) {
    std::printf("Failed to load: %s\n", kSourcePath);
    return 1;
  }
  const blockwalker::ConversionResult run = blockwalker::ConvertToFile(BytesOf(*source), kOutputPath, kSourcePath, stderr);
  std::fwrite(run.console.data(), 1, run.console.size(), stdout);
  return run.written ? 0 : 1;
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
