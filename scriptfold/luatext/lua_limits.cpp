#include "scriptfold/luatext/lua_limits.h"

#include <algorithm>

namespace scriptfold {

namespace {

constexpr std::string_view kUnpackOpen = "table.unpack({";
constexpr std::string_view kUnpackClose = "})";

bool IsLuaNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsLuaNameByte(char c) { return IsLuaNameStart(c) || (c >= '0' && c <= '9'); }

// Gives the level of the long bracket "[==[" at `at` (the number of "="),
// or -1 when no long bracket opens there.
int LongBracketLevel(std::string_view code, std::size_t at) {
  if (at >= code.size() || code[at] != '[') return -1;
  std::size_t k = at + 1;
  while (k < code.size() && code[k] == '=') ++k;
  return k < code.size() && code[k] == '[' ? static_cast<int>(k - at - 1) : -1;
}

// Gives the position past the long string or comment whose bracket of
// `level` opens at `at`, or the end of the code when it is not closed.
std::size_t SkipLongBracket(std::string_view code, std::size_t at, int level) {
  std::string close(static_cast<std::size_t>(level) + 2, '=');
  close.front() = ']';
  close.back() = ']';
  const std::size_t end = code.find(close, at + 2 + static_cast<std::size_t>(level));
  return end == std::string_view::npos ? code.size() : end + close.size();
}

// Gives the position past the short string whose quote is at `at`.
std::size_t SkipShortString(std::string_view code, std::size_t at) {
  const char quote = code[at];
  std::size_t k = at + 1;
  while (k < code.size() && code[k] != quote && code[k] != '\n') k += code[k] == '\\' ? 2 : 1;
  return k < code.size() ? k + 1 : code.size();
}

// Gives the position past the comment whose "--" is at `at`.
std::size_t SkipComment(std::string_view code, std::size_t at) {
  const int level = LongBracketLevel(code, at + 2);
  if (level >= 0) return SkipLongBracket(code, at + 2, level);
  const std::size_t end = code.find('\n', at);
  return end == std::string_view::npos ? code.size() : end + 1;
}

// How a keyword changes the depth of blocks.
int DepthChange(std::string_view word) {
  if (word == "function" || word == "if" || word == "do" || word == "repeat") return 1;
  if (word == "end" || word == "until") return -1;
  return 0;
}

}  // namespace

std::string CallArguments(std::span<const std::string> arguments) {
  std::string text;
  const bool unpack = arguments.size() > kMaxPlainArguments;
  if (unpack) text += kUnpackOpen;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    if (k > 0) text += ", ";
    text += arguments[k];
  }
  if (unpack) text += kUnpackClose;
  return text;
}

std::string_view PlainArgumentList(std::string_view argumentsText) {
  if (argumentsText.starts_with(kUnpackOpen) && argumentsText.ends_with(kUnpackClose) &&
      argumentsText.size() >= kUnpackOpen.size() + kUnpackClose.size()) {
    argumentsText.remove_prefix(kUnpackOpen.size());
    argumentsText.remove_suffix(kUnpackClose.size());
  }
  return argumentsText;
}

std::size_t CountOuterFunctions(std::string_view code) {
  std::size_t functions = 0;
  long depth = 0;
  std::size_t at = 0;
  while (at < code.size()) {
    const char c = code[at];
    const int level = LongBracketLevel(code, at);
    if (c == '"' || c == '\'') {
      at = SkipShortString(code, at);
    } else if (c == '-' && at + 1 < code.size() && code[at + 1] == '-') {
      at = SkipComment(code, at);
    } else if (level >= 0) {
      at = SkipLongBracket(code, at, level);
    } else if (IsLuaNameByte(c)) {
      std::size_t end = at;
      while (end < code.size() && IsLuaNameByte(code[end])) ++end;
      // A number, which starts with a digit, changes nothing.
      const std::string_view word = IsLuaNameStart(c) ? code.substr(at, end - at) : std::string_view();
      if (word == "function" && depth == 0) ++functions;
      depth = std::max(0L, depth + DepthChange(word));
      at = end;
    } else {
      ++at;
    }
  }
  return functions;
}

}  // namespace scriptfold
