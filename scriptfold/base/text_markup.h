// Ren'Py's markup in a text the player is shown: text tags in braces
// ("{b}", "{w=0.5}") and variables in square brackets ("[name]"), which the
// engine shows as they are written.
#pragma once

#include <string_view>
#include <vector>

namespace scriptfold {

// One text tag or variable of a text.
struct TextMarkup {
  std::string_view text;  // as written: "{cps=20}", "[name]"
  std::string_view kind;  // the tag's name ("cps"), or the variable's text ("name")
  bool variable = false;  // a "[variable]" rather than a text tag
};

// Gives nothing; appends to `into` the opening text tags and the variables
// of `text`, in order. Doubled braces and brackets ("{{", "[[") are written
// characters, closing tags ("{/b}") close a tag already counted, and "{w}"
// is left out: the converter removes it from every line.
void FindTextMarkup(std::string_view text, std::vector<TextMarkup>& into);

}  // namespace scriptfold
