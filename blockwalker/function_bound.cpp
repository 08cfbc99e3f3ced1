#include "blockwalker/function_bound.h"

#include <cstring>
#include <string_view>

namespace blockwalker {

namespace {

// The texts put around the entries that go into functions of their own.
constexpr std::string_view kCloseTable = "\n};";
constexpr std::string_view kAppendOpen = "\ndo local whole = LABELS[";
constexpr std::string_view kAppendClose = "]; for k = 1, #part do whole[#whole + 1] = part[k]; end end";
constexpr std::string_view kCloseScope = "\nend)();";
constexpr std::string_view kOpenScope = "\n\n(function()\nlocal part = {";

// Gives nothing; appends `bytes` to `out` as they are.
void Append(ByteBuffer& out, std::string_view bytes) {
  if (bytes.empty()) return;  // an empty buffer may have no room at all
  if (out.size + bytes.size() > out.capacity) ReserveBytes(out, std::max(out.capacity * 2, out.size + bytes.size()));
  std::memcpy(out.data.get() + out.size, bytes.data(), bytes.size());
  out.size += bytes.size();
}

// Gives nothing; appends `text` to `out` with its line ends written as `line_end` says.
void AppendText(ByteBuffer& out, std::string_view text, LineEnd line_end) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t feed = text.find('\n', at);
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
    Append(out, text.substr(at, end - at));
    if (feed == std::string_view::npos) break;
    Append(out, line_end == LineEnd::CrLf ? "\r\n" : "\n");
    at = feed + 1;
  }
}

// Gives nothing; appends the loop that adds the table "part" to the label of `key`.
void AppendPart(ByteBuffer& out, std::string_view key, LineEnd line_end) {
  AppendText(out, kAppendOpen, line_end);
  Append(out, key);
  Append(out, kAppendClose);
}

}  // namespace

bool PassesUnchanged(const FunctionMarks& marks, FunctionScopes& scopes) {
  const std::size_t entries = marks.entries.size();
  if (!scopes.open || scopes.in_part || scopes.in_scope + entries > kMaxFunctions) return false;
  scopes.entries += entries;
  scopes.in_scope += entries;
  return true;
}

void PutBounded(const ByteBuffer& piece, const FunctionMarks& marks, LineEnd line_end, FunctionScopes& scopes,
                ByteBuffer& out) {
  const std::string_view bytes = BytesOf(piece);
  std::size_t copied = 0;
  std::size_t entry = 0;
  for (const LabelMarks& label : marks.labels) {
    const std::string_view key = bytes.substr(label.key_begin, label.key_end - label.key_begin);
    for (std::size_t k = 0; k < label.entries; ++k, ++entry) {
      const bool full = scopes.open ? scopes.in_scope == kMaxFunctions : scopes.entries >= kMainChunkEntries;
      if (full) {
        // The label's table ends before this entry (after its comma) and
        // goes on in a new function.
        const std::size_t begin = marks.entries[entry];
        Append(out, bytes.substr(copied, begin - copied));
        copied = begin;
        AppendText(out, kCloseTable, line_end);
        if (scopes.in_part) AppendPart(out, key, line_end);
        if (scopes.open) AppendText(out, kCloseScope, line_end);
        AppendText(out, kOpenScope, line_end);
        scopes.open = true;
        scopes.in_scope = 0;
        scopes.in_part = true;
      }
      ++scopes.entries;
      if (scopes.open) ++scopes.in_scope;
    }
    if (scopes.in_part) {
      Append(out, bytes.substr(copied, label.end - copied));
      copied = label.end;
      AppendPart(out, key, line_end);
      scopes.in_part = false;
    }
  }
  Append(out, bytes.substr(copied));
}

void FinishBounded(LineEnd line_end, FunctionScopes& scopes, ByteBuffer& out) {
  if (!scopes.open) return;
  AppendText(out, kCloseScope, line_end);
  scopes.open = false;
}

}  // namespace blockwalker
