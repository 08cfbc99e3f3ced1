// Byte-string operations used by the reader and the writer. Every one of
// them runs in time linear in the length of its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace blockwalker {

// Which byte values occur in a text.
struct ByteSet {
  std::uint64_t bits[4] = {};
};

// Gives the set of the bytes of `text`.
ByteSet BytesOf(std::string_view text);

// Gives nothing; adds the bytes of `text` to `set`.
void AddBytes(ByteSet& set, std::string_view text);

// Gives true when `byte` is in `set`.
inline bool Holds(const ByteSet& set, char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return (set.bits[value >> 6] & (std::uint64_t{1} << (value & 63))) != 0;
}

// Gives `text` with every occurrence of `find` replaced by `put`, searching
// left to right without overlaps and never inside inserted text; gives
// `text` unchanged when `find` is empty.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view put);

// Gives true when `find` occurs in `text` and `text` was rewritten as
// ReplaceAll gives it; `text` is left as it is (and nothing is copied) otherwise.
bool ReplaceAllIn(std::string& text, std::string_view find, std::string_view put);

// Gives `text` without the first occurrence of `pattern` (unchanged when
// there is none or `pattern` is empty).
std::string EraseFirst(std::string_view text, std::string_view pattern);

// Gives true when the first occurrence of `pattern` (not empty) was removed from `text`.
bool EraseFirstIn(std::string& text, std::string_view pattern);

// Gives the pieces of `text` cut right after every `separator` (which ends
// its piece), each with all white space removed; always one more word than
// there are separators.
std::vector<std::string> SplitWords(std::string_view text, char separator);

// Fills `words` with the first `limit` pieces SplitWords gives (all of
// them by default), reusing the strings already there.
void SplitWords(std::string_view text, char separator, std::vector<std::string>& words,
                std::size_t limit = static_cast<std::size_t>(-1));

// Gives `text` repeated `count` times (empty for a count of 0).
std::string RepeatText(std::string_view text, std::size_t count);

// Gives the number of occurrences of `character` in `text`.
std::size_t CountCharacter(std::string_view text, char character);

}  // namespace blockwalker
