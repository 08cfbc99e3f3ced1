#include "scriptfold/luatext/lua_text.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/lua_string.h"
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
      i = luastring::SkipEscape(text, i + 1);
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
