#include "blockwalker/label_table_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "blockwalker/function_bound.h"

namespace blockwalker {

namespace {

// The final rewrite of the module: "path_end;" becomes "path_end();". The
// pattern ends in its only ";", and no piece the writer adds holds one but
// the "; end" after an entry, so an occurrence lies inside one name or
// statement text, or is a text ending in "path_end" followed by that "; end".
constexpr std::string_view kPathEnd = "path_end";
constexpr std::string_view kCallParentheses = "()";

// Gives nothing; makes room for `bytes` more bytes after the cursor.
void Reserve(ModuleWriter& w, std::size_t bytes) {
  if (static_cast<std::size_t>(w.end - w.at) >= bytes) return;
  ByteBuffer& out = *w.out;
  out.size = static_cast<std::size_t>(w.at - out.data.get());
  ReserveBytes(out, std::max(out.capacity * 2, out.size + bytes));
  w.at = out.data.get() + out.size;
  w.end = out.data.get() + out.capacity;
}

void Put(ModuleWriter& w, std::string_view piece) {
  Reserve(w, piece.size());
  std::memcpy(w.at, piece.data(), piece.size());
  w.at += piece.size();
}

void PutLineEnd(ModuleWriter& w) {
  Reserve(w, 2);
  if (w.crlf) *w.at++ = '\r';
  *w.at++ = '\n';
}

void PutTabs(ModuleWriter& w, std::size_t count) {
  Reserve(w, count);
  std::memset(w.at, '\t', count);
  w.at += count;
}

// Gives nothing; puts a name or statement text with every "path_end;" in it
// made "path_end();". Each ";" is looked at once.
void PutText(ModuleWriter& w, std::string_view text) {
  // Each rewrite adds two bytes to at least nine.
  Reserve(w, text.size() + text.size() / 4 + 2);
  const char* copied = text.data();
  const char* const end = text.data() + text.size();
  for (const char* semicolon = copied;
       (semicolon = static_cast<const char*>(std::memchr(semicolon, ';', end - semicolon))) != nullptr;
       ++semicolon) {
    if (semicolon - copied < static_cast<std::ptrdiff_t>(kPathEnd.size()) ||
        std::memcmp(semicolon - kPathEnd.size(), kPathEnd.data(), kPathEnd.size()) != 0) {
      continue;
    }
    std::memcpy(w.at, copied, static_cast<std::size_t>(semicolon - copied));
    w.at += semicolon - copied;
    std::memcpy(w.at, kCallParentheses.data(), kCallParentheses.size());
    w.at += kCallParentheses.size();
    copied = semicolon;
  }
  std::memcpy(w.at, copied, static_cast<std::size_t>(end - copied));
  w.at += end - copied;
}

// Gives nothing; closes a block opened at `depth` with "end" at that depth.
void CloseBlock(ModuleWriter& w, std::uint32_t depth) {
  PutLineEnd(w);
  PutTabs(w, depth);
  Put(w, "end");
}

// Gives nothing; puts the "if false then" that a branch no open block can
// take follows, at `depth`.
void PutGuard(ModuleWriter& w, std::uint32_t depth) {
  PutLineEnd(w);
  PutTabs(w, depth);
  Put(w, "if false then");
}

// Gives the statement that closed the block opened at `start` (or the count
// of statements); puts the block's text. The block opens at an If or at a
// branch that no block takes, which follows an "if false then". `open` is
// room for the levels of the blocks still open, innermost last: nested
// blocks are kept there rather than on the call stack, so that a file
// nested a million levels deep cannot overflow it.
std::size_t PutBlock(const LabelView& label, std::size_t start, ModuleWriter& w, std::vector<std::uint32_t>& open) {
  const std::span<const BlockStatement> statements = label.statements;
  if (statements[start].kind == StatementKind::Else) PutGuard(w, statements[start].level);
  PutLineEnd(w);
  PutText(w, StatementText(label, start));
  PutLineEnd(w);
  open.assign(1, statements[start].level);
  std::size_t at = start + 1;
  while (!open.empty()) {
    if (at == statements.size()) {
      CloseBlock(w, open.back());
      open.pop_back();
      continue;
    }
    const BlockStatement& statement = statements[at];
    const std::uint32_t base = open.back();
    // A body line (an If there opens a nested block), or a branch of this
    // block: at its level, or deeper, where Lua takes it as one all the same.
    if (statement.level > base || (statement.kind == StatementKind::Else && statement.level == base)) {
      if (statement.kind == StatementKind::Else && statement.guarded) {
        CloseBlock(w, base);
        PutGuard(w, base);
      }
      PutLineEnd(w);
      PutText(w, StatementText(label, at));
      if (statement.kind == StatementKind::If) {
        PutLineEnd(w);
        open.push_back(statement.level);
      }
      ++at;
    } else {
      // Not part of this block: close it and let the enclosing block (or
      // the label) look at the same statement.
      CloseBlock(w, base);
      open.pop_back();
    }
  }
  return at;
}

bool IsNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Gives the position past the Lua name (no keyword) at `at` of `text`, or npos.
std::size_t SkipName(std::string_view text, std::size_t at) {
  static constexpr std::string_view kKeywords[] = {
      "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "goto", "if",
      "in", "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while"};
  std::size_t end = at;
  while (end < text.size() && IsNameByte(text[end])) ++end;
  const std::string_view name = text.substr(at, end - at);
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return std::string_view::npos;
  if (std::find(std::begin(kKeywords), std::end(kKeywords), name) != std::end(kKeywords)) {
    return std::string_view::npos;
  }
  return end;
}

// Gives the position past the index "[...]" at `at` of `text` (a number,
// a name or a string of name bytes in double quotes), or npos.
std::size_t SkipIndex(std::string_view text, std::size_t at) {
  const std::size_t close = text.find(']', at);
  if (close == std::string_view::npos) return close;
  std::string_view key = text.substr(at + 1, close - at - 1);
  if (key.size() >= 2 && key.front() == '"' && key.back() == '"') key = key.substr(1, key.size() - 2);
  if (key.empty() || !std::all_of(key.begin(), key.end(), IsNameByte)) return std::string_view::npos;
  return close + 1;
}

// Gives true when "NAME = 0;" assigns a variable in Lua: a name, then
// fields ".name" and indexes "[1]", "[name]" or "[\"name\"]". A name "$"
// lines give in any other shape (a call "$ f()", an operator "$ x+=1") is
// not declared; such a declaration would not load, or would run code.
bool IsAssignable(std::string_view name) {
  std::size_t at = SkipName(name, 0);
  while (at != std::string_view::npos && at < name.size()) {
    if (name[at] == '.') {
      at = SkipName(name, at + 1);
    } else if (name[at] == '[') {
      at = SkipIndex(name, at);
    } else {
      return false;
    }
  }
  return at == name.size();
}

// Gives true when `text` ends in "path_end": the "; end" after it completes
// a "path_end;".
bool EndsInPathEnd(std::string_view text) { return text.ends_with(kPathEnd); }

}  // namespace

ModuleWriter StartWriting(ByteBuffer& out, LineEnd line_end, std::size_t expected) {
  ReserveBytes(out, out.size + std::max<std::size_t>(expected, 64));
  return {&out, out.data.get() + out.size, out.data.get() + out.capacity, line_end == LineEnd::CrLf};
}

void FinishWriting(ModuleWriter& w) { w.out->size = static_cast<std::size_t>(w.at - w.out->data.get()); }

void PutModuleHead(ModuleWriter& w, const VariableNames& variables) {
  Put(w, "-- This file was automatically generated by Scriptfold");
  PutLineEnd(w);
  Put(w, "-- For use with Orvane-Lua");
  PutLineEnd(w);
  Put(w, "-- By Corvell");
  PutLineEnd(w);
  PutLineEnd(w);
  Put(w, "LABELS = {};");
  PutLineEnd(w);
  PutLineEnd(w);
  for (const std::string& name : variables.names) {
    if (!IsAssignable(name)) continue;
    PutText(w, name);
    Put(w, " = 0;");
    PutLineEnd(w);
  }
  PutLineEnd(w);
  PutLineEnd(w);
}

void PutLabelEntry(ModuleWriter& w, const LabelView& label, std::string& console, FunctionMarks* marks) {
  const auto offset = [&w] { return static_cast<std::size_t>(w.at - w.out->data.get()); };
  LabelMarks mark;
  PutLineEnd(w);
  PutLineEnd(w);
  Put(w, "LABELS[");
  mark.key_begin = offset();
  Put(w, "\"");
  PutText(w, label.name);
  Put(w, "\"");
  mark.key_end = offset();
  Put(w, "] = {");
  const bool tells = label.name == "R28";
  std::vector<std::uint32_t> open;
  std::size_t at = 0;
  while (at < label.statements.size()) {
    if (tells) console.append("nadas");
    if (marks != nullptr) marks->entries.push_back(offset());
    ++mark.entries;
    PutLineEnd(w);
    Put(w, "\tfunction() ");
    // A branch that no open block takes opens a block of its own.
    if (label.statements[at].kind != StatementKind::Plain) {
      at = PutBlock(label, at, w, open);
      Put(w, "; end");
    } else {
      const std::string_view text = StatementText(label, at);
      PutText(w, text);
      Put(w, EndsInPathEnd(text) ? "(); end" : "; end");
      ++at;
    }
    if (at < label.statements.size()) Put(w, ",");
  }
  PutLineEnd(w);
  Put(w, "};");
  mark.end = offset();
  if (marks != nullptr) marks->labels.push_back(mark);
}

BuiltBlock BuildBlock(const LabelBlock& label, std::size_t start) {
  BuiltBlock block;
  ByteBuffer text;
  ModuleWriter w = StartWriting(text, LineEnd::Lf, 0);
  std::vector<std::uint32_t> open;
  block.next = PutBlock(ViewOf(label), start, w, open);
  FinishWriting(w);
  block.text = BytesOf(text);
  return block;
}

LabelTable ComposeLabelTable(const std::vector<LabelBlock>& labels, const VariableNames& variables) {
  LabelTable table;
  ByteBuffer lua;
  FunctionMarks marks;
  ModuleWriter w = StartWriting(lua, LineEnd::Lf, 0);
  PutModuleHead(w, variables);
  for (const LabelBlock& label : labels) PutLabelEntry(w, ViewOf(label), table.console, &marks);
  FinishWriting(w);
  if (marks.entries.size() <= kMaxFunctions) {
    table.lua = BytesOf(lua);
    return table;
  }
  ByteBuffer bounded;
  FunctionScopes scopes;
  PutBounded(lua, marks, LineEnd::Lf, scopes, bounded);
  FinishBounded(LineEnd::Lf, scopes, bounded);
  table.lua = BytesOf(bounded);
  return table;
}

}  // namespace blockwalker
