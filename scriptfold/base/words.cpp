/*
 * Cuts text at a separator byte and strips or compares the pieces. SplitAt, PieceAt and LastPiece
 * find the separators first and strip white space afterwards, so a blank can separate pieces while
 * a tab inside one just vanishes. FirstPieceIs follows the same rule without building a string. No
 * state is kept between calls.
 */
#include "scriptfold/base/words.h"

namespace scriptfold {

namespace {

// Sets `piece` to `text` without its white-space characters; a piece
// without any (the usual case) is copied whole.
void AssignWithoutWhiteSpace(std::string& piece, std::string_view text) {
  // Both loops share k: for "fa\tde" the assign takes "fa", then "d" and "e" are appended.
  std::size_t k = 0;
  while (k < text.size() && !IsWhiteSpace(text[k])) ++k;
  piece.assign(text.data(), k);
  for (; k < text.size(); ++k) {
    if (!IsWhiteSpace(text[k])) piece += text[k];
  }
}

}  // namespace

std::size_t SkipWhiteSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && IsWhiteSpace(text[at])) ++at;
  return at;
}

std::size_t FindEither(std::string_view text, char a, char b, std::size_t at) {
  for (; at < text.size(); ++at) {
    if (text[at] == a || text[at] == b) return at;
  }
  return std::string_view::npos;
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string_view TrimWhiteSpace(std::string_view text) {
  // For text of white space alone, start equals the size, so the end stays put and the result is
  // empty.
  const std::size_t start = SkipWhiteSpace(text);
  std::size_t end = text.size();
  while (end > start && IsWhiteSpace(text[end - 1])) --end;
  return text.substr(start, end - start);
}

// The text must not view into the strings of pieces, which are overwritten while it is still being
// read. A limit of 0 empties the list.
void SplitAt(std::string_view text, char separator, LineList& pieces, std::size_t limit) {
  std::size_t count = 0;
  std::size_t start = 0;
  while (count < limit) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    // Strings left from an earlier call are refilled in place; the resize at the end drops those
    // beyond count.
    if (count == pieces.size()) pieces.emplace_back();
    AssignWithoutWhiteSpace(pieces[count++], text.substr(start, end - start));
    // A separator as the last byte leaves end one short of the size, so "a " goes round again and
    // gains its empty last piece.
    if (end == text.size()) break;
    start = end + 1;
  }
  pieces.resize(count);
}

LineList SplitAt(std::string_view text, char separator) {
  LineList pieces;
  SplitAt(text, separator, pieces);
  return pieces;
}

bool PieceAt(std::string_view text, char separator, std::size_t n, std::string& piece) {
  std::size_t start = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t found = text.find(separator, start);
    if (found == std::string_view::npos) {
      piece.clear();
      return false;
    }
    start = found + 1;
  }
  const std::size_t end = text.find(separator, start);
  // Here start is at most the text's size, which substr allows, and npos as the length takes the
  // rest.
  AssignWithoutWhiteSpace(piece, text.substr(start, end == std::string_view::npos ? end : end - start));
  return true;
}

std::string PieceAt(std::string_view text, char separator, std::size_t n) {
  std::string piece;
  PieceAt(text, separator, n, piece);
  return piece;
}

std::string LastPiece(std::string_view text, char separator) {
  const std::size_t last = text.rfind(separator);
  std::string piece;
  AssignWithoutWhiteSpace(piece, last == std::string_view::npos ? text : text.substr(last + 1));
  return piece;
}

bool FirstPieceIs(std::string_view text, char separator, std::string_view word) {
  std::size_t matched = 0;
  for (char c : text) {
    if (c == separator) break;
    if (IsWhiteSpace(c)) continue;
    // The size test comes first, so word is not read past its end when the piece is longer.
    if (matched == word.size() || c != word[matched]) return false;
    ++matched;
  }
  return matched == word.size();
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (lower(a[k]) != lower(b[k])) return false;
  }
  return true;
}

}  // namespace scriptfold
