/*
 * Finds where Lua escapes end and rewrites only what would break a quoted literal. MendQuotedValue
 * walks the value once and asks SkipEscape about each backslash it meets: a position means a valid
 * escape, copied as it stands, and npos means the backslash is doubled. The helpers for the longer
 * escapes answer in the same way.
 */
#include "common/lua_string.h"

namespace luastring {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// The white space "\z" skips: blank, tab, and line feed to carriage return.
bool IsWhiteSpace(char c) { return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t'; }

// Gives the position after a "\u{XXX}" escape whose "u" is at `i`, or npos.
std::size_t SkipUnicodeEscape(std::string_view text, std::size_t i) {
  constexpr std::size_t bad = std::string_view::npos;
  if (i + 1 >= text.size() || text[i + 1] != '{') return bad;
  std::size_t k = i + 2;
  unsigned long value = 0;
  for (; k < text.size() && IsHexDigit(text[k]); ++k) {
    value = value * 16 + static_cast<unsigned long>(IsDigit(text[k]) ? text[k] - '0' : (text[k] | 0x20) - 'a' + 10);
    // Checked after each digit, so an overlong number is refused before it grows further.
    if (value > 0x7FFFFFFFul) return bad;
  }
  if (k == i + 2 || k >= text.size() || text[k] != '}') return bad;
  return k + 1;
}

// Gives the position after a decimal escape of up to three digits starting at `i`, or npos above 255.
std::size_t SkipDecimalEscape(std::string_view text, std::size_t i) {
  int value = 0;
  std::size_t k = i;
  while (k < text.size() && k < i + 3 && IsDigit(text[k])) value = value * 10 + (text[k++] - '0');
  // \300 is refused, while \2555 ends after 255 and leaves the last 5 as ordinary text.
  return value <= 255 ? k : std::string_view::npos;
}

}  // namespace

std::size_t SkipEscape(std::string_view text, std::size_t i) {
  constexpr std::size_t bad = std::string_view::npos;
  constexpr std::string_view kOneCharacter = "abfnrtv\\\"'\n";
  if (i >= text.size()) return bad;
  const char c = text[i];
  if (kOneCharacter.find(c) != std::string_view::npos) return i + 1;
  if (c == '\r') return i + 1 + (i + 1 < text.size() && text[i + 1] == '\n');
  if (c == 'z') {
    // Line ends after \z are skipped too, so MendQuotedValue copies them raw as part of the
    // escape.
    ++i;
    while (i < text.size() && IsWhiteSpace(text[i])) ++i;
    return i;
  }
  if (c == 'x') return i + 2 < text.size() && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2]) ? i + 3 : bad;
  if (c == 'u') return SkipUnicodeEscape(text, i);
  return IsDigit(c) ? SkipDecimalEscape(text, i) : bad;
}

std::string MendQuotedValue(std::string_view value) {
  std::string mended;
  mended.reserve(value.size() + 8);
  std::size_t i = 0;
  while (i < value.size()) {
    const char c = value[i];
    if (c == '\\') {
      const std::size_t end = SkipEscape(value, i + 1);
      if (end == std::string_view::npos) {
        // Only the backslash is consumed, so the next character is judged afresh: \q becomes \\q.
        // A backslash at the very end also lands here, and doubling it keeps it from escaping the
        // closing quote.
        mended += "\\\\";
        ++i;
      } else {
        mended.append(value, i, end - i);
        i = end;
      }
      continue;
    }
    if (c == '"') {
      mended += "\\\"";
    } else if (c == '\r') {
      mended += "\\r";
    } else if (c == '\n') {
      mended += "\\n";
    } else {
      mended += c;
    }
    ++i;
  }
  return mended;
}

}  // namespace luastring
