#include "scriptfold/driver/text_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace scriptfold {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Gives the bytes without a UTF-8 byte-order mark at their very start.
std::string_view WithoutByteOrderMark(std::string_view bytes) {
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  return bytes;
}

// Calls `take` with every line of `text`: lines end at a line feed, a
// carriage return directly before it belongs to the line end, and a line
// feed at the very end starts no further line. `take` also gets the
// 1-based line number.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
  std::size_t start = 0;
  std::uint32_t number = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::size_t stop = end;
    if (next != end && stop > start && text[stop - 1] == '\r') --stop;
    take(text.substr(start, stop - start), ++number);
    start = next;
  }
}

// Gives the whole content of the file at `path`; false when it cannot be
// opened or read (a directory cannot be read).
bool ReadWholeFile(const std::string& path, std::string& content) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return false;
  }
  // Read straight into the text: its size is known for a regular file, and
  // grows by doubling for anything else.
  content.clear();
  if (S_ISREG(info.st_mode) && info.st_size > 0) content.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t size = 0;
  for (;;) {
    if (size == content.size()) content.resize(std::max<std::size_t>(content.size() * 2, 1 << 16));
    ssize_t got = ::read(fd, content.data() + size, content.size() - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  content.resize(size);
  ::close(fd);
  return true;
}

// Gives the UTF-8 form of bytes that each stand for one character.
std::string Latin1ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

// Sets `piece` to `text` without its white-space characters; a piece
// without any (the usual case) is copied whole.
void AssignWithoutWhiteSpace(std::string& piece, std::string_view text) {
  std::size_t k = 0;
  while (k < text.size() && !IsWhiteSpace(text[k])) ++k;
  piece.assign(text.data(), k);
  for (; k < text.size(); ++k) {
    if (!IsWhiteSpace(text[k])) piece += text[k];
  }
}

// Gives the offset of the first occurrence of `pattern` (not empty) in
// `text` at or after `from`, or npos. The search runs on the pattern's first
// character that is no blank: the blank is the most common character of a
// script line, and searching for it would stop at every word.
std::size_t FindText(std::string_view text, std::string_view pattern, std::size_t from) {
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

bool IsValidUtf8(std::string_view bytes, std::size_t* badOffset) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    // Eight ASCII bytes at a time, the common case.
    std::uint64_t eight = 0;
    if (i + 8 <= size && (std::memcpy(&eight, data + i, 8), (eight & 0x8080808080808080ull) == 0)) {
      i += 8;
      continue;
    }
    unsigned char c = data[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;        // no overlong forms
      if (c == 0xED) high = 0x9F;       // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;        // no overlong forms
      if (c == 0xF4) high = 0x8F;       // nothing above U+10FFFF
    }
    bool ok = length != 0 && i + length <= size && data[i + 1] >= low && data[i + 1] <= high;
    for (std::size_t k = 2; ok && k < length; ++k) ok = IsContinuation(data[i + k]);
    if (!ok) {
      if (badOffset) *badOffset = i;
      return false;
    }
    i += length;
  }
  return true;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += !IsContinuation(c);
  return count;
}

std::size_t SkipCharacters(std::string_view text, std::size_t count) {
  std::size_t i = 0;
  while (count > 0 && i < text.size()) {
    ++i;
    while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) ++i;
    --count;
  }
  return i;
}

std::string_view DropLastCharacter(std::string_view text) {
  if (text.empty()) return text;
  std::size_t i = text.size() - 1;
  while (i > 0 && IsContinuation(static_cast<unsigned char>(text[i]))) --i;
  return text.substr(0, i);
}

void RemoveAll(std::string& text, std::string_view pattern) {
  if (pattern.empty()) return;
  std::size_t found = FindText(text, pattern, 0);
  if (found == std::string::npos) return;
  // Scanning goes on where each removed occurrence began, and everything
  // before that point is final, so one pass that copies the kept stretches
  // gives the same text as removing the occurrences one by one.
  std::size_t write = found;
  std::size_t read = found + pattern.size();
  for (;;) {
    found = FindText(text, pattern, read);
    std::size_t stop = found == std::string::npos ? text.size() : found;
    std::copy(text.begin() + read, text.begin() + stop, text.begin() + write);
    write += stop - read;
    if (found == std::string::npos) break;
    read = found + pattern.size();
  }
  text.resize(write);
}

void SplitAt(std::string_view text, char separator, LineList& pieces) {
  std::size_t count = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    if (count == pieces.size()) pieces.emplace_back();
    AssignWithoutWhiteSpace(pieces[count++], text.substr(start, end - start));
    if (end == text.size()) break;
    start = end + 1;
  }
  pieces.resize(count);
}

void FirstPieceAt(std::string_view text, char separator, std::string& piece) {
  AssignWithoutWhiteSpace(piece, text.substr(0, text.find(separator)));
}

bool FirstPieceIs(std::string_view text, char separator, std::string_view word) {
  std::size_t matched = 0;
  for (char c : text) {
    if (c == separator) break;
    if (IsWhiteSpace(c)) continue;
    if (matched == word.size() || c != word[matched]) return false;
    ++matched;
  }
  return matched == word.size();
}

LineList SplitAt(std::string_view text, char separator) {
  LineList pieces;
  SplitAt(text, separator, pieces);
  return pieces;
}

LineList ParseListText(std::string_view bytes) {
  bytes = WithoutByteOrderMark(bytes);
  std::string decoded;
  std::string_view text = bytes;
  if (!IsValidUtf8(bytes)) {
    decoded = Latin1ToUtf8(bytes);
    text = decoded;
  }
  LineList lines;
  ForEachLine(text, [&](std::string_view line, std::uint32_t) {
    if (line.size() >= 2 && line[0] == '/' && line[1] == '/') return;
    lines.emplace_back(line);
  });
  return lines;
}

LoadStatus LoadListFile(const std::string& path, LineList& list) {
  std::string content;
  if (!ReadWholeFile(path, content)) return LoadStatus::NotOpened;
  LineList lines = ParseListText(content);
  for (std::string& line : lines) list.push_back(std::move(line));
  return LoadStatus::Read;
}

LoadResult ParseScriptText(std::string bytes, ScriptLines& script) {
  script = {};
  script.text = std::move(bytes);
  const std::string_view text = WithoutByteOrderMark(script.text);
  std::size_t badOffset = 0;
  if (!IsValidUtf8(text, &badOffset)) {
    std::uint32_t line = 1;
    for (std::size_t k = 0; k < badOffset; ++k) line += text[k] == '\n';
    return {LoadStatus::InvalidUtf8, line};
  }
  ForEachLine(text, [&](std::string_view line, std::uint32_t number) {
    if (line.empty()) return;
    script.lines.push_back(line);
    script.numbers.push_back(number);
  });
  return {};
}

LoadResult LoadScriptFile(const std::string& path, ScriptLines& script) {
  std::string content;
  if (!ReadWholeFile(path, content)) return {LoadStatus::NotOpened, 0};
  return ParseScriptText(std::move(content), script);
}

}  // namespace scriptfold
