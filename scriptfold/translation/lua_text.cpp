#include "scriptfold/translation/lua_text.h"

#include <algorithm>
#include <array>
#include <string>

#include "scriptfold/base/words.h"

namespace scriptfold {

namespace {

// For each byte: true for the characters that a string literal does not
// take as they are (a table, as this test runs on every byte of dialogue).
constexpr std::array<bool, 256> kEndsPlainStretch = [] {
  std::array<bool, 256> ends{};
  for (unsigned char c : {'"', '\\', '\n', '\r'}) ends[c] = true;
  return ends;
}();

bool EndsPlainStretch(char c) { return kEndsPlainStretch[static_cast<unsigned char>(c)]; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Gives the position after a "\u{XXX}" escape whose "u" is at `i`, or npos.
std::size_t SkipUnicodeEscape(std::string_view text, std::size_t i) {
  constexpr std::size_t bad = std::string_view::npos;
  if (i + 1 >= text.size() || text[i + 1] != '{') return bad;
  std::size_t k = i + 2;
  unsigned long value = 0;
  for (; k < text.size() && IsHexDigit(text[k]); ++k) {
    value = value * 16 + static_cast<unsigned long>(IsDigit(text[k]) ? text[k] - '0' : (text[k] | 0x20) - 'a' + 10);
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
  return value <= 255 ? k : std::string_view::npos;
}

// Gives the position after the escape sequence that starts after the
// backslash at `i`, or npos when the escape is not one Lua accepts.
std::size_t SkipEscape(std::string_view text, std::size_t i) {
  constexpr std::size_t bad = std::string_view::npos;
  constexpr std::string_view kOneCharacter = "abfnrtv\\\"'\n";
  if (i >= text.size()) return bad;
  const char c = text[i];
  if (kOneCharacter.find(c) != std::string_view::npos) return i + 1;
  if (c == '\r') return i + 1 + (i + 1 < text.size() && text[i + 1] == '\n');
  if (c == 'z') return SkipWhiteSpace(text, i + 1);
  if (c == 'x') return i + 2 < text.size() && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2]) ? i + 3 : bad;
  if (c == 'u') return SkipUnicodeEscape(text, i);
  return IsDigit(c) ? SkipDecimalEscape(text, i) : bad;
}

}  // namespace

std::size_t SkipLuaString(std::string_view text, std::size_t i) {
  constexpr std::size_t bad = std::string_view::npos;
  if (i >= text.size() || text[i] != '"') return bad;
  ++i;
  for (;;) {
    // Skip the plain stretch up to the next character that matters.
    while (i < text.size() && !EndsPlainStretch(text[i])) ++i;
    if (i >= text.size()) return bad;
    char c = text[i];
    if (c == '"') return i + 1;
    if (c == '\n' || c == '\r') return bad;
    if (c == '\\') {
      i = SkipEscape(text, i + 1);
      if (i == bad) return bad;
    } else {
      ++i;
    }
  }
}

bool FormsLuaString(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  i = SkipLuaString(text, i);
  if (i == std::string_view::npos) return false;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  return i == text.size();
}

bool FormsQuotedLuaString(std::string_view value) {
  // A value without any character that ends a plain stretch (the usual
  // name) is one plain stretch; only the others need the quoted copy checked.
  if (std::none_of(value.begin(), value.end(), EndsPlainStretch)) return true;
  std::string quoted;
  quoted.reserve(value.size() + 2);
  quoted += '"';
  quoted += value;
  quoted += '"';
  return FormsLuaString(quoted);
}

bool FormsLuaStringList(std::string_view text) {
  std::size_t i = 0;
  for (;;) {
    while (i < text.size() && IsWhiteSpace(text[i])) ++i;
    i = SkipLuaString(text, i);
    if (i == std::string_view::npos) return false;
    while (i < text.size() && IsWhiteSpace(text[i])) ++i;
    if (i == text.size()) return true;
    if (text[i] != ',') return false;
    ++i;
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

std::size_t ScriptStringEnd(std::string_view text, std::size_t start) {
  for (std::size_t i = start + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

std::size_t CountUnescapedQuotes(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      ++count;
    }
  }
  return count;
}

std::string WithoutUnescapedQuotes(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      result += text[i];
      result += text[++i];
    } else if (text[i] != '"') {
      result += text[i];
    }
  }
  return result;
}

std::string LuaLongComment(std::string_view text) {
  std::string level;
  // A closing bracket of the level the text holds would end the comment early.
  while (text.find("]" + level + "]") != std::string_view::npos) level += '=';
  std::string comment = "--[" + level + "[ ";
  comment += text;
  comment += " ]" + level + "]";
  return comment;
}

int CountLuaStrings(std::string_view code) {
  int count = 0;
  std::size_t i = 0;
  while (i < code.size()) {
    if (code[i] != '"') {
      ++i;
      continue;
    }
    i = SkipLuaString(code, i);
    if (i == std::string_view::npos) return -1;
    ++count;
  }
  return count;
}

std::string LuaEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      // Three digits, so that a digit after it never joins the escape.
      const char digits[] = {'\\', static_cast<char>('0' + byte / 100), static_cast<char>('0' + byte / 10 % 10),
                             static_cast<char>('0' + byte % 10)};
      out.append(digits, sizeof digits);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace scriptfold
