// Fuzz target: the bytes of a test.py through the reader and the writer,
// in memory, up to the bytes of output.lua: once read whole, and once in
// stretches on two threads, which must give the same bytes, console text and
// warnings.
//
// Lua's parser is the judge of the shape blockwalker gives the file: the
// statements' own code is the script's, but the file with every statement
// made a harmless one of its kind and depth (its blocks, functions, keys and
// declarations as they are, every branch where the reader left it) must
// load whenever blockwalker writes it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "blockwalker/block_reader.h"
#include "blockwalker/conversion.h"
#include "blockwalker/label_table_writer.h"
#include "common/lua_load.h"
#include "common/text_file.h"

namespace {

using namespace blockwalker;

// Gives the labels with every statement made a harmless one of its kind at
// its depth, nested as the reader left it: an "if" line opens a block, a
// branch is "elseif" or "else" as it was, and every other line is a call.
std::vector<LabelBlock> Skeleton(const std::vector<LabelBlock>& labels) {
  std::vector<LabelBlock> skeleton;
  for (const LabelBlock& label : labels) {
    LabelBlock& bones = skeleton.emplace_back();
    bones.name = label.name;
    for (const BlockStatement& statement : label.statements) {
      std::string_view text = "x()";
      if (statement.kind == StatementKind::If) {
        text = "if x then";
      } else if (statement.kind == StatementKind::Else) {
        text = statement.final_branch ? "else" : "elseif x then";
      }
      AddStatement(bones, std::string(statement.depth, '\t') + std::string(text), statement);
    }
  }
  return skeleton;
}

// Gives true when the reader mended the nesting of a statement of `labels`.
bool AnyMended(const std::vector<LabelBlock>& labels) {
  for (const LabelBlock& label : labels) {
    for (const BlockStatement& statement : label.statements) {
      if (statement.guarded || statement.level != statement.depth) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  const ReadResult read = ReadBlocks(source);
  const LabelTable table = ComposeLabelTable(read.labels, read.variables);
  const std::string file = textfile::WithCrLf(table.lua);

  // Stretches of a few dozen bytes, so that most inputs are cut many times.
  std::string bytes;
  std::string console;
  std::size_t skipped = 0;
  ConvertSource(source, {1 + size % 61, 2}, [&](ConvertedStretch& stretch) {
    bytes += BytesOf(stretch.bytes);
    console += stretch.console;
    for (const SkippedLine& line : stretch.skipped) {
      if (skipped >= read.skipped.size() || line.line != read.skipped[skipped].line ||
          ReasonText(line) != ReasonText(read.skipped[skipped])) {
        std::abort();
      }
      ++skipped;
    }
  });
  if (bytes != file || console != table.console || skipped != read.skipped.size()) std::abort();

  // A mend is never silent.
  if (AnyMended(read.labels) && read.skipped.empty()) std::abort();
  if (AnyRefuses(read.skipped)) return 0;  // not written
  const std::string bones = textfile::WithCrLf(ComposeLabelTable(Skeleton(read.labels), read.variables).lua);
  const std::string refusal = luaload::LoadError(bones, "output.lua");
  if (!refusal.empty()) {
    std::fprintf(stderr, "the shape of output.lua does not load: %s\ntext:\n%.4000s\n", refusal.c_str(), bones.c_str());
    std::abort();
  }
  return 0;
}
