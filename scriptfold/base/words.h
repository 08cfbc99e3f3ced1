// Cutting text into words: the one splitter family of the converter, and
// the one white-space test it and the Lua checks share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scriptfold {

// An ordered list of texts: loaded lines, the words of a line, preload lines.
using LineList = std::vector<std::string>;

// An ordered list of views into texts held elsewhere: a script's lines.
using LineViews = std::vector<std::string_view>;

// Gives true for the six ASCII white-space characters: the blank, and tab to
// carriage return, which follow each other in ASCII.
constexpr bool IsWhiteSpace(char c) {
  return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

// Gives true when `a` and `b` are the same text but for the case of ASCII letters.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Gives true for the ten ASCII digits.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives true for a byte that may begin a Python name (any byte of a
// non-ASCII character counts, as Python allows such names).
constexpr bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// Gives true for a byte that may stand in a Python name.
constexpr bool IsNameByte(char c) { return IsNameStart(c) || IsDigit(c); }

// Gives the offset of the first character at or after `at` that is no
// white space (the text's size when there is none).
std::size_t SkipWhiteSpace(std::string_view text, std::size_t at = 0);

// Gives the offset of the first `a` or `b` at or after `at` (npos when there
// is none): one pass over the bytes, where find_first_of would search its set
// once for every byte.
std::size_t FindEither(std::string_view text, char a, char b, std::size_t at = 0);

// Gives true when `text` holds `a` or `b`: two library byte searches.
inline bool HoldsEither(std::string_view text, char a, char b) {
  return text.find(a) != std::string_view::npos || text.find(b) != std::string_view::npos;
}

// Gives `text` with ASCII letters in lower case and every other byte kept.
std::string AsciiLower(std::string_view text);

// Gives `text` without white space at either end.
std::string_view TrimWhiteSpace(std::string_view text);

// Fills `pieces` with the pieces of `text` cut at `separator`, each piece
// without any of its white-space characters; there is always one piece more
// than there are separators. With a `limit`, only the first `limit` pieces
// are cut (for a reader that never looks further).
void SplitAt(std::string_view text, char separator, LineList& pieces, std::size_t limit = SIZE_MAX);

// Gives the pieces of `text` cut at `separator` (see the filling form).
LineList SplitAt(std::string_view text, char separator);

// Gives true when `text` has a piece `n` (0-based) when cut at `separator`,
// and fills `piece` with it, without its white-space characters; `piece` is
// emptied when there is no such piece.
bool PieceAt(std::string_view text, char separator, std::size_t n, std::string& piece);

// Gives piece `n` of `text` cut at `separator`, without white space; empty
// when there is no such piece.
std::string PieceAt(std::string_view text, char separator, std::size_t n);

// Gives the last piece of `text` cut at `separator`, without white space:
// the last of SplitAt's pieces, found without cutting the others.
std::string LastPiece(std::string_view text, char separator);

// Gives true when the first piece of `text` cut at `separator`, without its
// white-space characters, equals `word`; nothing is copied.
bool FirstPieceIs(std::string_view text, char separator, std::string_view word);

}  // namespace scriptfold
