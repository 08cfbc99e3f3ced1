#include "common/lua_string.h"

namespace luastring {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// The white space "\z" skips: blank, tab, and line feed to carriage return.
bool IsWhiteSpace(char c) { return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t'; }

}  // namespace

std::size_t SkipEscape(std::string_view text, std::size_t i) {
  constexpr std::size_t bad = std::string_view::npos;
  if (i >= text.size()) return bad;
  char c = text[i];
  switch (c) {
    case 'a': case 'b': case 'f': case 'n': case 'r': case 't': case 'v':
    case '\\': case '"': case '\'': case '\n':
      return i + 1;
    case '\r':
      return i + 1 + (i + 1 < text.size() && text[i + 1] == '\n');
    case 'z':
      ++i;
      while (i < text.size() && IsWhiteSpace(text[i])) ++i;
      return i;
    case 'x':
      if (i + 2 < text.size() && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2])) return i + 3;
      return bad;
    case 'u': {
      if (i + 1 >= text.size() || text[i + 1] != '{') return bad;
      std::size_t k = i + 2;
      unsigned long value = 0;
      std::size_t digits = 0;
      while (k < text.size() && IsHexDigit(text[k])) {
        value = value * 16 + static_cast<unsigned long>(IsDigit(text[k]) ? text[k] - '0' : (text[k] | 0x20) - 'a' + 10);
        if (value > 0x7FFFFFFFul) return bad;
        ++k;
        ++digits;
      }
      if (digits == 0 || k >= text.size() || text[k] != '}') return bad;
      return k + 1;
    }
    default:
      if (IsDigit(c)) {
        int value = 0;
        std::size_t k = i;
        while (k < text.size() && k < i + 3 && IsDigit(text[k])) value = value * 10 + (text[k++] - '0');
        return value <= 255 ? k : bad;
      }
      return bad;
  }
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
