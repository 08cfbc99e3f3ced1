// Fuzz target: the bytes of a test.py through the reader and the writer,
// in memory, up to the text of output.lua.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "blockwalker/block_reader.h"
#include "blockwalker/label_table_writer.h"
#include "common/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  const blockwalker::ReadResult read = blockwalker::ReadBlocks(source);
  const blockwalker::LabelTable table = blockwalker::ComposeLabelTable(read.labels, read.variables);
  const std::string file = textfile::WithCrLf(table.lua);
  return file.empty() ? -1 : 0;
}
