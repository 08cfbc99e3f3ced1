#include "scriptfold/base/text_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scriptfold {
namespace {

// Gives the markup of `text` as "kind=written" for tags and "[kind]=written" for variables.
std::vector<std::string> Markup(std::string_view text) {
  std::vector<TextMarkup> found;
  FindTextMarkup(text, found);
  std::vector<std::string> shown;
  for (const TextMarkup& markup : found) {
    shown.push_back((markup.variable ? "[" + std::string(markup.kind) + "]" : std::string(markup.kind)) + "=" +
                    std::string(markup.text));
  }
  return shown;
}

TEST(FindTextMarkup, FindsOpeningTagsAndVariables) {
  struct Case {
    std::string_view text;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"\"Plain text.\"", {}},
      {"\"A {b}bold{/b} word.\"", {"b={b}"}},
      {"\"Wait{w=0.5} and {cps=20}slowly{/cps}.\"", {"w={w=0.5}", "cps={cps=20}"}},
      {"\"Hello, [player_name]! [[not a variable] {{not a tag}\"", {"[player_name]=[player_name]"}},
      // The converter removes "{w}" from every line, so it is no loss.
      {"\"One{w} two{p}\"", {"p={p}"}},
      // A brace or bracket that is never closed is no markup.
      {"\"Half {b and [open\"", {}},
      {"{i}[a.b]{/i}", {"i={i}", "[a.b]=[a.b]"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Markup(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace scriptfold
