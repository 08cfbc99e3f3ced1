// blockwalker: reads ./test.py and writes its label table to ./output.lua.
#include <csignal>
#include <cstdio>
#include <new>
#include <string>

#include "blockwalker/conversion.h"
#include "blockwalker/source_file.h"
#include "common/text_file.h"

namespace {

constexpr const char* kSourcePath = "test.py";
constexpr const char* kOutputPath = "output.lua";

int Run() {
  const blockwalker::LoadedSource source = blockwalker::LoadSource(kSourcePath);
  std::fputs(source.warnings.c_str(), stderr);
  if (!source.read) {
    std::printf("Failed to load: %s\n", kSourcePath);
    return 1;
  }
  // What a killed run left beside output.lua goes before this run writes it.
  textfile::RemoveDeadTemporaries(".", [](std::string_view target) { return target == kOutputPath; });
  const blockwalker::ConversionResult run =
      blockwalker::ConvertToFile(BytesOf(source.bytes), kOutputPath, kSourcePath, stderr);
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
    // test.py or the module text could not be held in memory; output.lua stays as it was.
    std::printf("\nFailed to output\n");
    std::fflush(stdout);
    std::fputs("blockwalker: error: out of memory; output.lua is as it was\n", stderr);
    return 1;
  }
}
