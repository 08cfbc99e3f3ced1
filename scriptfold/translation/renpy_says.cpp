#include "scriptfold/translation/renpy_says.h"

#include "scriptfold/base/words.h"

namespace scriptfold {

namespace {

bool IsNameByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.';
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Gives the offset after the string literal that opens at `at`, its
// content written for double quotes in `content`; npos when it is not closed.
std::size_t ReadLiteral(std::string_view text, std::size_t at, std::string& content, bool& single) {
  const char quote = text[at];
  single = single || quote == '\'';
  content.clear();
  for (std::size_t k = at + 1; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '\\' && k + 1 < text.size()) {
      // An escaped single quote needs no escape between double quotes.
      if (quote == '\'' && text[k + 1] == '\'') {
        content += '\'';
      } else {
        content += text.substr(k, 2);
      }
      ++k;
    } else if (c == quote) {
      return k + 1;
    } else {
      if (c == '"') content += '\\';
      content += c;
    }
  }
  return std::string_view::npos;
}

// Gives the offset after the name at `at` (`at` itself when none stands there).
std::size_t NameEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && IsNameByte(text[at])) ++at;
  return at;
}

// Gives the offset of the text's string after the speaker, reading image
// attributes (names, "-name", "@") into `say`; npos when something else stands there.
std::size_t TextStart(std::string_view text, std::size_t k, SayParts& say) {
  while (true) {
    k = SkipWhiteSpace(text, k);
    if (k >= text.size()) return std::string_view::npos;
    if (IsQuote(text[k])) return k;
    std::size_t end = k;
    if (text[end] == '-' || text[end] == '@') ++end;
    end = NameEnd(text, end);
    if (end == k || (end < text.size() && !IsWhiteSpace(text[end]) && !IsQuote(text[end]))) {
      return std::string_view::npos;
    }
    if (!say.attributes.empty()) say.attributes += ' ';
    say.attributes += text.substr(k, end - k);
    k = end;
  }
}

}  // namespace

bool ReadSay(std::string_view text, SayParts& say) {
  say = {};
  if (text.empty()) return false;
  std::string first;
  std::size_t k = 0;
  if (IsQuote(text[0])) {
    k = ReadLiteral(text, 0, first, say.singleQuoted);
    if (k == std::string_view::npos) return false;
    const std::size_t next = SkipWhiteSpace(text, k);
    if (next >= text.size() || !IsQuote(text[next])) {
      say.content = std::move(first);
      say.after = text.substr(next);
      return true;
    }
    say.who = "\"" + first + "\"";
    say.quotedWho = true;
    k = next;
  } else {
    k = NameEnd(text, 0);
    if (k == 0 || text[0] == '.' || (text[0] >= '0' && text[0] <= '9')) return false;
    say.who = text.substr(0, k);
    say.glued = k < text.size() && IsQuote(text[k]);
    k = TextStart(text, k, say);
    if (k == std::string_view::npos) return false;
  }
  const std::size_t end = ReadLiteral(text, k, say.content, say.singleQuoted);
  if (end == std::string_view::npos) return false;
  say.after = text.substr(SkipWhiteSpace(text, end));
  return true;
}

std::vector<std::string> MonologueParagraphs(std::string_view content, char paragraphBreak) {
  std::vector<std::string> paragraphs;
  std::size_t start = 0;
  while (start <= content.size()) {
    std::size_t end = content.find(paragraphBreak, start);
    if (end == std::string_view::npos) end = content.size();
    const std::string_view paragraph = TrimWhiteSpace(content.substr(start, end - start));
    if (!paragraph.empty()) paragraphs.emplace_back(paragraph);
    start = end + 1;
  }
  return paragraphs;
}

std::string SayLine(std::string_view who, std::string_view attributes, std::string_view content,
                    std::string_view after) {
  std::string line(who);
  if (!attributes.empty()) {
    line += ' ';
    line += attributes;
  }
  if (!line.empty()) line += ' ';
  line += '"';
  line += content;
  line += '"';
  if (!after.empty()) {
    line += ' ';
    line += after;
  }
  return line;
}

}  // namespace scriptfold
