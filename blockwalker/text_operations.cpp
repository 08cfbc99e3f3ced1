#include "blockwalker/text_operations.h"

#include <cstring>
#include <vector>

namespace blockwalker {

namespace {

// Patterns up to this length are searched with the library's find, whose
// cost per position is bounded by the pattern length; longer ones (only a
// "jump_out" target can be long) use a prefix table so that no text
// position is examined more than a constant number of times.
constexpr std::size_t kShortPattern = 16;

bool IsWhiteSpace(char c) {
  // Every white-space byte is at most a blank, so most bytes take one test.
  if (static_cast<unsigned char>(c) > ' ') return false;
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Gives, for each prefix of `pattern`, the length of its longest proper
// border (a prefix that is also a suffix).
std::vector<std::size_t> BorderTable(std::string_view pattern) {
  std::vector<std::size_t> border(pattern.size(), 0);
  std::size_t k = 0;
  for (std::size_t i = 1; i < pattern.size(); ++i) {
    while (k > 0 && pattern[i] != pattern[k]) k = border[k - 1];
    if (pattern[i] == pattern[k]) ++k;
    border[i] = k;
  }
  return border;
}

// Gives true when `find` (longer than kShortPattern) occurs in `text`;
// appends `text` with every occurrence replaced to `out`.
bool AppendReplacedLong(std::string& out, std::string_view text, std::string_view find, std::string_view put) {
  const std::vector<std::size_t> border = BorderTable(find);
  std::size_t copied = 0;   // text before this position is already in out
  std::size_t matched = 0;  // bytes of `find` matched so far
  for (std::size_t i = 0; i < text.size(); ++i) {
    while (matched > 0 && text[i] != find[matched]) matched = border[matched - 1];
    if (text[i] == find[matched]) ++matched;
    if (matched == find.size()) {
      const std::size_t start = i + 1 - find.size();
      out.append(text.substr(copied, start - copied));
      out.append(put);
      copied = i + 1;
      matched = 0;  // occurrences do not overlap
    }
  }
  out.append(text.substr(copied));
  return copied > 0;
}

// Gives nothing; appends `text` with every occurrence of the short `find`,
// the first at `at`, replaced to `out`.
void AppendReplacedShort(std::string& out, std::string_view text, std::string_view find, std::string_view put,
                         std::size_t at) {
  std::size_t copied = 0;
  for (; at != std::string_view::npos; at = text.find(find, copied)) {
    out.append(text.substr(copied, at - copied));
    out.append(put);
    copied = at + find.size();
  }
  out.append(text.substr(copied));
}

// Gives the position of the first `find` (not empty) in `text` at or after
// `from`, or npos. A single byte, the most common find, goes straight to the
// C library's byte search.
std::size_t FindFrom(std::string_view text, std::string_view find, std::size_t from) {
  if (find.size() != 1) return text.find(find, from);
  if (from >= text.size()) return std::string_view::npos;
  const void* hit = std::memchr(text.data() + from, find[0], text.size() - from);
  return hit == nullptr ? std::string_view::npos : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
}

// Gives the new size of the `size` bytes at `text` with every occurrence
// of the short `find`, the first at `at`, replaced by `put`, no longer than
// `find`. The result never outruns the reading, so it is written over the
// text itself, left to right, and what is still to be searched stays as it was.
std::size_t ShrinkAll(char* text, std::size_t size, std::string_view find, std::string_view put, std::size_t at) {
  const std::string_view view(text, size);
  std::size_t write = at;
  std::size_t read = at;
  while (at != std::string_view::npos) {
    std::memmove(text + write, text + read, at - read);
    write += at - read;
    std::memcpy(text + write, put.data(), put.size());
    write += put.size();
    read = at + find.size();
    at = FindFrom(view, find, read);
  }
  std::memmove(text + write, text + read, size - read);
  return write + size - read;
}

// Gives nothing; makes `buffer` at least `size` bytes long.
void EnsureSize(std::string& buffer, std::size_t size) {
  if (buffer.size() < size) buffer.resize(size);
}

// A growing rewrite of a buffered line with at most this many occurrences is
// made in place; one with more is built aside first.
constexpr std::size_t kSitesInPlace = 16;

}  // namespace

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view put) {
  std::string result;
  result.reserve(text.size());
  if (find.empty()) {
    result.append(text);
  } else if (find.size() > kShortPattern) {
    AppendReplacedLong(result, text, find, put);
  } else {
    AppendReplacedShort(result, text, find, put, text.find(find));
  }
  return result;
}

bool ReplaceAllIn(BufferedLine& line, std::string_view find, std::string_view put) {
  if (find.empty()) return false;
  const std::string_view text(line.buffer->data() + line.begin, line.size);
  std::size_t sites[kSitesInPlace];
  std::size_t count = 0;
  if (find.size() <= kShortPattern) {
    std::size_t at = FindFrom(text, find, 0);
    if (at == std::string_view::npos) return false;
    if (put.size() <= find.size()) {
      line.size = ShrinkAll(line.buffer->data() + line.begin, line.size, find, put, at);
      return true;
    }
    for (; at != std::string_view::npos && count < kSitesInPlace; at = FindFrom(text, find, at + find.size())) {
      sites[count++] = at;
    }
    if (at == std::string_view::npos) {
      // Every occurrence is known: move the text after each one to its new
      // place, last first, and put the replacement before it.
      const std::size_t grown = line.size + count * (put.size() - find.size());
      EnsureSize(*line.buffer, line.begin + grown);
      char* const data = line.buffer->data() + line.begin;
      std::size_t end = line.size;
      std::size_t write = grown;
      while (count > 0) {
        const std::size_t after = sites[--count] + find.size();
        write -= end - after;
        std::memmove(data + write, data + after, end - after);
        write -= put.size();
        std::memcpy(data + write, put.data(), put.size());
        end = sites[count];
      }
      line.size = grown;
      return true;
    }
  }
  // A long find, or many occurrences: build the line aside.
  std::string rewritten;
  rewritten.reserve(text.size() + put.size());
  if (find.size() > kShortPattern) {
    if (!AppendReplacedLong(rewritten, text, find, put)) return false;
  } else {
    AppendReplacedShort(rewritten, text, find, put, text.find(find));
  }
  EnsureSize(*line.buffer, line.begin + rewritten.size());
  std::memcpy(line.buffer->data() + line.begin, rewritten.data(), rewritten.size());
  line.size = rewritten.size();
  return true;
}

void AppendTo(BufferedLine& line, std::string_view text) {
  EnsureSize(*line.buffer, line.begin + line.size + text.size());
  std::memcpy(line.buffer->data() + line.begin + line.size, text.data(), text.size());
  line.size += text.size();
}

std::string EraseFirst(std::string_view text, std::string_view pattern) {
  std::string result(text);
  if (pattern.empty()) return result;
  const std::size_t at = text.find(pattern);
  if (at != std::string_view::npos) result.erase(at, pattern.size());
  return result;
}

std::string_view WordOf(std::string_view piece, std::string& room) {
  std::size_t begin = 0;
  while (begin < piece.size() && IsWhiteSpace(piece[begin])) ++begin;
  std::size_t end = begin;
  while (end < piece.size() && !IsWhiteSpace(piece[end])) ++end;
  if (end == piece.size()) return piece.substr(begin);
  room.assign(piece.substr(begin, end - begin));
  for (std::size_t k = end; k < piece.size(); ++k) {
    if (!IsWhiteSpace(piece[k])) room.push_back(piece[k]);
  }
  return room;
}

std::string RepeatText(std::string_view text, std::size_t count) {
  std::string result;
  result.reserve(text.size() * count);
  for (std::size_t i = 0; i < count; ++i) result.append(text);
  return result;
}

}  // namespace blockwalker
