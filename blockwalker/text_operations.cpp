#include "blockwalker/text_operations.h"

#include <algorithm>
#include <cstring>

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

std::string ReplaceLong(std::string_view text, std::string_view find, std::string_view put) {
  const std::vector<std::size_t> border = BorderTable(find);
  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;   // text before this position is already in result
  std::size_t matched = 0;  // bytes of `find` matched so far
  for (std::size_t i = 0; i < text.size(); ++i) {
    while (matched > 0 && text[i] != find[matched]) matched = border[matched - 1];
    if (text[i] == find[matched]) ++matched;
    if (matched == find.size()) {
      const std::size_t start = i + 1 - find.size();
      result.append(text.substr(copied, start - copied));
      result.append(put);
      copied = i + 1;
      matched = 0;  // occurrences do not overlap
    }
  }
  result.append(text.substr(copied));
  return result;
}

}  // namespace

ByteSet BytesOf(std::string_view text) {
  ByteSet set;
  AddBytes(set, text);
  return set;
}

void AddBytes(ByteSet& set, std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    set.bits[byte >> 6] |= std::uint64_t{1} << (byte & 63);
  }
}

std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view put) {
  if (find.empty()) return std::string(text);
  if (find.size() > kShortPattern) return ReplaceLong(text, find, put);
  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, copied)) {
    result.append(text.substr(copied, at - copied));
    result.append(put);
    copied = at + find.size();
  }
  result.append(text.substr(copied));
  return result;
}

bool ReplaceAllIn(std::string& text, std::string_view find, std::string_view put) {
  std::size_t at = find.empty() ? std::string::npos : text.find(find);
  if (at == std::string::npos) return false;
  if (put.size() > find.size() || find.size() > kShortPattern) {
    text = ReplaceAll(text, find, put);
    return true;
  }
  // A put no longer than find never makes the result outrun the reading, so
  // the result is written over the text itself, left to right, and what is
  // still to be searched stays as it was.
  std::size_t write = at;
  std::size_t read = at;
  while (at != std::string::npos) {
    write = static_cast<std::size_t>(std::copy(text.begin() + read, text.begin() + at, text.begin() + write) -
                                     text.begin());
    write = static_cast<std::size_t>(std::copy(put.begin(), put.end(), text.begin() + write) - text.begin());
    read = at + find.size();
    at = text.find(find, read);
  }
  write = static_cast<std::size_t>(std::copy(text.begin() + read, text.end(), text.begin() + write) - text.begin());
  text.resize(write);
  return true;
}

bool EraseFirstIn(std::string& text, std::string_view pattern) {
  const std::size_t at = pattern.empty() ? std::string::npos : text.find(pattern);
  if (at == std::string::npos) return false;
  text.erase(at, pattern.size());
  return true;
}

std::string EraseFirst(std::string_view text, std::string_view pattern) {
  std::string result(text);
  if (pattern.empty()) return result;
  const std::size_t at = text.find(pattern);
  if (at != std::string_view::npos) result.erase(at, pattern.size());
  return result;
}

std::vector<std::string> SplitWords(std::string_view text, char separator) {
  std::vector<std::string> words;
  SplitWords(text, separator, words);
  return words;
}

void SplitWords(std::string_view text, char separator, std::vector<std::string>& words, std::size_t limit) {
  // A piece keeps its closing separator unless that is white space itself,
  // as the space the reader splits at is.
  std::size_t count = 0;
  std::size_t start = 0;
  while (count < limit) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (count == words.size()) words.emplace_back();
    std::string& word = words[count++];
    word.clear();
    // Copy the stretches between white space whole.
    std::size_t k = start;
    while (k < end) {
      std::size_t stretch = k;
      while (stretch < end && !IsWhiteSpace(text[stretch])) ++stretch;
      word.append(text, k, stretch - k);
      k = stretch;
      while (k < end && IsWhiteSpace(text[k])) ++k;
    }
    if (end == text.size()) break;
    if (!IsWhiteSpace(separator)) word.push_back(separator);
    start = end + 1;
  }
  words.resize(count);
}

std::string RepeatText(std::string_view text, std::size_t count) {
  std::string result;
  result.reserve(text.size() * count);
  for (std::size_t i = 0; i < count; ++i) result.append(text);
  return result;
}

std::size_t CountCharacter(std::string_view text, char character) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), character));
}

}  // namespace blockwalker
