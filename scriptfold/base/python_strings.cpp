#include "scriptfold/base/python_strings.h"

#include <array>
#include <utility>

#include "scriptfold/base/utf8.h"
#include "scriptfold/base/words.h"

namespace scriptfold {

namespace {

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }


// Gives true when `digits` hex digits start at `at` in `text`; `value` receives their number.
bool ReadHex(std::string_view text, std::size_t at, std::size_t digits, char32_t& value) {
  if (at + digits > text.size()) return false;
  value = 0;
  for (std::size_t k = at; k < at + digits; ++k) {
    const char c = text[k];
    if (!IsHexDigit(c)) return false;
    value = value * 16 + static_cast<char32_t>(IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return true;
}

// One-letter escapes of Python strings and the byte each stands for.
constexpr std::array<std::pair<char, char>, 10> kSimpleEscapes = {{
    {'\\', '\\'}, {'\'', '\''}, {'"', '"'}, {'a', '\a'}, {'b', '\b'},
    {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'v', '\v'},
}};

// Gives the byte a one-letter escape stands for, or 0 when `letter` makes none.
char SimpleEscape(char letter) {
  for (const auto& [escape, byte] : kSimpleEscapes) {
    if (escape == letter) return byte;
  }
  return 0;
}

// Gives the number of bytes after the backslash at `k` that an octal,
// \x, \u or \U escape takes, appending the character to `out`; 0 when
// none starts there (or Python would refuse its value).
std::size_t NumericEscape(std::string_view body, std::size_t k, std::string& out) {
  const char e = body[k + 1];
  if (e >= '0' && e <= '7') {
    char32_t value = 0;
    std::size_t end = k + 1;
    while (end < body.size() && end < k + 4 && body[end] >= '0' && body[end] <= '7') value = value * 8 + (body[end++] - '0');
    AppendUtf8(out, value);
    return end - k - 1;
  }
  const std::size_t digits = e == 'x' ? 2 : e == 'u' ? 4 : e == 'U' ? 8 : 0;
  char32_t value = 0;
  if (digits == 0 || !ReadHex(body, k + 2, digits, value) || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  AppendUtf8(out, value);
  return 1 + digits;
}

}  // namespace

// Gives the text of a string literal's body with Python's escapes resolved;
// an escape Python would not resolve (or refuse) keeps its backslash.
std::string ResolvePythonEscapes(std::string_view body) {
  std::string out;
  out.reserve(body.size());
  for (std::size_t k = 0; k < body.size(); ++k) {
    if (body[k] != '\\' || k + 1 == body.size()) {
      out += body[k];
    } else if (body[k + 1] == '\n') {
      ++k;  // a line continued inside the literal
    } else if (const char byte = SimpleEscape(body[k + 1]); byte != 0) {
      out += byte;
      ++k;
    } else if (const std::size_t taken = NumericEscape(body, k, out); taken != 0) {
      k += taken;
    } else {
      out += '\\';  // kept as written, like the byte after it
    }
  }
  return out;
}

// Gives true when `text` is exactly one string literal, optionally with a
// u or r prefix; `value` receives its text.
bool ParsePythonString(std::string_view text, std::string& value) {
  bool raw = false;
  if (!text.empty() && (text[0] == 'u' || text[0] == 'U' || text[0] == 'r' || text[0] == 'R')) {
    raw = text[0] == 'r' || text[0] == 'R';
    text.remove_prefix(1);
  }
  if (text.size() < 2 || (text[0] != '"' && text[0] != '\'')) return false;
  const char quote = text[0];
  std::size_t k = 1;
  while (k < text.size() && text[k] != quote) k += text[k] == '\\' ? 2 : 1;
  if (k != text.size() - 1) return false;  // not closed, or more text after it
  const std::string_view body = text.substr(1, k - 1);
  value = raw ? std::string(body) : ResolvePythonEscapes(body);
  return true;
}

std::size_t PythonStringEnd(std::string_view text, std::size_t at) {
  const char quote = text[at];
  const bool triple = text.substr(at, 3) == std::string(3, quote);
  for (std::size_t k = at + (triple ? 3 : 1); k < text.size(); ++k) {
    if (text[k] == '\\') {
      ++k;
    } else if (text[k] == quote && (!triple || text.substr(k, 3) == std::string(3, quote))) {
      return k + (triple ? 3 : 1);
    }
  }
  return std::string_view::npos;
}

}  // namespace scriptfold
