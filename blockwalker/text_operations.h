// Byte-string operations used by the reader and the writer. Every one of
// them runs in time linear in the length of its text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace blockwalker {

// Gives `text` with every occurrence of `find` replaced by `put`, searching
// left to right without overlaps and never inside inserted text; gives
// `text` unchanged when `find` is empty.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view put);

// A line held in a longer buffer: its bytes are those of `buffer` from
// `begin`, `size` of them; what follows them is spare room.
struct BufferedLine {
  std::string* buffer;
  std::size_t begin = 0;
  std::size_t size = 0;
};

// Gives true when `find` occurs in `line`, which is then rewritten in
// place as ReplaceAll gives it, the buffer made longer where the line
// outgrows it; gives false and leaves the buffer as it was otherwise.
// Neither `find` nor `put` may lie in the buffer.
bool ReplaceAllIn(BufferedLine& line, std::string_view find, std::string_view put);

// Gives nothing; appends `text` (which may not lie in the buffer) to `line`.
void AppendTo(BufferedLine& line, std::string_view text);

// Gives `text` without the first occurrence of `pattern` (unchanged when
// there is none or `pattern` is empty).
std::string EraseFirst(std::string_view text, std::string_view pattern);

// Gives the word that `piece` (a stretch of a line between separators)
// makes once every white-space byte (space, tab, line feed, vertical tab,
// form feed, carriage return) is removed from it: a view of `piece`
// when white space only leads it, else a view of `room`, which then holds
// the word.
std::string_view WordOf(std::string_view piece, std::string& room);

// Gives `text` repeated `count` times (empty for a count of 0).
std::string RepeatText(std::string_view text, std::size_t count);

}  // namespace blockwalker
