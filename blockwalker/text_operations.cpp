#include "blockwalker/text_operations.h"

#include <algorithm>
#include <vector>

namespace blockwalker {

namespace {

// Patterns up to this length are searched with the library's find, whose
// cost per position is bounded by the pattern length; longer ones (only a
// "jump_out" target can be long) use a prefix table so that no text
// position is examined more than a constant number of times.
constexpr std::size_t kShortPattern = 16;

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

bool ReplaceAllIn(std::string& text, std::string_view find, std::string_view put, std::string& room) {
  if (find.empty()) return false;
  room.clear();
  if (find.size() > kShortPattern) {
    if (!AppendReplacedLong(room, text, find, put)) return false;
    text.swap(room);
    return true;
  }
  std::size_t at = text.find(find);
  if (at == std::string::npos) return false;
  if (put.size() > find.size()) {
    AppendReplacedShort(room, text, find, put, at);
    text.swap(room);
    return true;
  }
  // A put no longer than find never makes the result outrun the reading, so
  // the result is written over the text itself, left to right, and what is
  // still to be searched stays as it was.
  char* const data = text.data();
  std::size_t write = at;
  std::size_t read = at;
  while (at != std::string::npos) {
    write = static_cast<std::size_t>(std::copy(data + read, data + at, data + write) - data);
    write = static_cast<std::size_t>(std::copy(put.begin(), put.end(), data + write) - data);
    read = at + find.size();
    at = text.find(find, read);
  }
  write = static_cast<std::size_t>(std::copy(data + read, data + text.size(), data + write) - data);
  text.resize(write);
  return true;
}

bool ReplaceAllIn(std::string& text, std::string_view find, std::string_view put) {
  std::string room;
  return ReplaceAllIn(text, find, put, room);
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
