#include "scriptfold/base/text_replace.h"

#include <algorithm>

namespace scriptfold {

namespace {

// Gives the offset of the first occurrence of `pattern` (not empty) in
// `text` at or after `from`, or npos. The search runs on the pattern's first
// character that is no blank: the blank is the most common character of a
// script line, and searching for it would stop at every word.
std::size_t FindFromNonBlank(std::string_view text, std::string_view pattern, std::size_t from) {
  std::size_t anchor = 0;
  while (anchor + 1 < pattern.size() && pattern[anchor] == ' ') ++anchor;
  const std::string_view blanks = pattern.substr(0, anchor);
  const std::string_view rest = pattern.substr(anchor);
  for (std::size_t at = text.find(rest, from + anchor); at != std::string_view::npos; at = text.find(rest, at + 1)) {
    if (text.substr(at - anchor, anchor) == blanks) return at - anchor;
  }
  return std::string_view::npos;
}

}  // namespace

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  std::size_t found = text.find(from);
  if (found == std::string::npos) return;
  // The search goes on after each inserted text, so the result can be built
  // in one pass over the original.
  std::string result;
  result.reserve(text.size());
  std::size_t read = 0;
  while (found != std::string::npos) {
    result.append(text, read, found - read);
    result += to;
    read = found + from.size();
    found = text.find(from, read);
  }
  result.append(text, read);
  text = std::move(result);
}

void RemoveAll(std::string& text, std::string_view pattern) {
  if (pattern.empty()) return;
  std::size_t found = FindFromNonBlank(text, pattern, 0);
  if (found == std::string::npos) return;
  // Everything before the point where scanning resumes is final, so one pass
  // that copies the kept stretches over the text gives the same text as
  // removing the occurrences one by one.
  std::size_t write = found;
  std::size_t read = found + pattern.size();
  for (;;) {
    found = FindFromNonBlank(text, pattern, read);
    std::size_t stop = found == std::string::npos ? text.size() : found;
    std::copy(text.begin() + read, text.begin() + stop, text.begin() + write);
    write += stop - read;
    if (found == std::string::npos) break;
    read = found + pattern.size();
  }
  text.resize(write);
}

std::string WithoutCharacter(std::string_view text, char c) {
  std::string result;
  result.reserve(text.size());
  for (char k : text) {
    if (k != c) result += k;
  }
  return result;
}

std::string Concat(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (std::string_view piece : pieces) text += piece;
  return text;
}

}  // namespace scriptfold
