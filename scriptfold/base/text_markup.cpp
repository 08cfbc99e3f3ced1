/*
 * Scans a text once from left to right for tags and variables. The results are views into the
 * caller's text, which must outlive them.
 */
#include "scriptfold/base/text_markup.h"

#include "scriptfold/base/words.h"

namespace scriptfold {

void FindTextMarkup(std::string_view text, std::vector<TextMarkup>& into) {
  for (std::size_t k = FindEither(text, '{', '['); k != std::string_view::npos; k = FindEither(text, '{', '[', k)) {
    const char open = text[k];
    if (k + 1 < text.size() && text[k + 1] == open) {
      k += 2;  // "{{" and "[[" stand for the character itself
      continue;
    }
    const std::size_t close = text.find(open == '{' ? '}' : ']', k + 1);
    if (close == std::string_view::npos) return;  // no markup without its closing character
    const std::string_view inner = text.substr(k + 1, close - k - 1);
    const std::string_view written = text.substr(k, close - k + 1);
    if (open == '[') {
      into.push_back({written, inner, true});
    } else if (!inner.starts_with('/') && inner != "w") {
      // The name ends at the first "=", so "cps=20" gives "cps"; without one, find gives npos and
      // the whole inner text is kept.
      into.push_back({written, inner.substr(0, inner.find('=')), false});
    }
    k = close + 1;
  }
}

}  // namespace scriptfold
