// Fuzz target: the bytes of a test.py through the reader and the writer,
// in memory, up to the bytes of output.lua: once read whole, and once in
// stretches on two threads, which must give the same bytes, console text and
// skipped lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "blockwalker/block_reader.h"
#include "blockwalker/conversion.h"
#include "blockwalker/label_table_writer.h"
#include "common/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  const blockwalker::ReadResult read = blockwalker::ReadBlocks(source);
  const blockwalker::LabelTable table = blockwalker::ComposeLabelTable(read.labels, read.variables);
  const std::string file = textfile::WithCrLf(table.lua);

  // Stretches of a few dozen bytes, so that most inputs are cut many times.
  std::string bytes;
  std::string console;
  std::size_t skipped = 0;
  blockwalker::ConvertSource(source, {1 + size % 61, 2}, [&](blockwalker::ConvertedStretch& stretch) {
    bytes += blockwalker::BytesOf(stretch.bytes);
    console += stretch.console;
    for (const blockwalker::SkippedLine& line : stretch.skipped) {
      if (skipped >= read.skipped.size() || line.line != read.skipped[skipped].line ||
          line.reason != read.skipped[skipped].reason) {
        std::abort();
      }
      ++skipped;
    }
  });
  if (bytes != file || console != table.console || skipped != read.skipped.size()) std::abort();
  return 0;
}
