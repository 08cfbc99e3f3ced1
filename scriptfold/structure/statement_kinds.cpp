/*
 * Classifies words by exact, case-sensitive comparison with constant tables, and splits an image
 * statement's words into tag, attributes and clauses. The lookups keep no state. ReadShownImage
 * runs one index over the words: through the attributes up to a clause word, then on from there
 * for the values of "at" and "with".
 */
#include "scriptfold/structure/statement_kinds.h"

#include <array>

namespace scriptfold {

namespace {

// TranslateStatement handles "python" inside a block before it asks this table, so for that caller
// the entry matters only at depth 0.
constexpr std::array<std::string_view, 12> kNonStoryKeywords = {
    "init", "python", "early", "define", "default", "screen",
    "transform", "style", "image", "translate", "layeredimage", "testcase",
};

constexpr std::array<std::string_view, 28> kKnownKeywords = {
    "label", "menu", "if",    "elif",  "else",   "while", "jump",  "call", "return", "pass", "$",     "python", "init",
    "early", "define", "default", "show", "hide", "scene", "play", "stop", "queue", "voice", "pause", "with", "nvl",
    "rpy",  // a directive to the parser ("rpy monologue double")
    "set",  // a menu's clause: the set of choices already taken
};

constexpr std::array<std::string_view, 4> kOwnCharacters = {"extend", "centered", "vcentered", "narrator"};

constexpr std::array<std::string_view, 6> kImageClauses = {"at", "with", "behind", "onlayer", "zorder", "as"};

bool IsImageClause(std::string_view word) {
  for (std::string_view clause : kImageClauses) {
    if (word == clause) return true;
  }
  return false;
}

}  // namespace

bool IsNonStoryKeyword(std::string_view keyword) {
  for (std::string_view word : kNonStoryKeywords) {
    if (keyword == word) return true;
  }
  return false;
}

bool IsKnownKeyword(std::string_view keyword) {
  for (std::string_view word : kKnownKeywords) {
    if (keyword == word) return true;
  }
  return false;
}

bool IsRenpyOwnCharacter(std::string_view word) {
  for (std::string_view character : kOwnCharacters) {
    if (word == character) return true;
  }
  return false;
}

ShownImage ReadShownImage(std::span<const std::string_view> words) {
  ShownImage image;
  // Without a second word there is no image to name, and the tag stays empty.
  if (words.size() < 2) return image;
  image.tag = words[1];
  std::size_t k = 2;
  for (; k < words.size() && !IsImageClause(words[k]); ++k) {
    if (!image.attributes.empty()) image.attributes += ' ';
    image.attributes += words[k];
  }
  // Stops one word early so that words[k + 1] exists; a clause word at the very end gives no
  // value.
  for (; k + 1 < words.size(); ++k) {
    if (words[k] == "at" && image.at.empty()) {
      image.at = words[k + 1];
      // From the words "at", "left," and "right" this keeps "left"; a lone comma stays as it is.
      if (image.at.size() > 1 && image.at.ends_with(',')) image.at.remove_suffix(1);
    }
    if (words[k] == "with" && image.with.empty()) image.with = words[k + 1];
  }
  return image;
}

}  // namespace scriptfold
