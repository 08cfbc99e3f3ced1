// What a statement is by its keyword, as far as the reading of a Ren'Py
// script needs to know before translation.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace scriptfold {

// Gives true for a keyword whose statement is no story at all: what it and
// its block hold is set up before the game runs or shown by other means
// (init code, definitions, screens, transforms, styles, images,
// translations). Only a label's own statements make entries.
bool IsNonStoryKeyword(std::string_view keyword);

// Gives true for a keyword of a statement that the port carries, or whose
// losses it warns by their kind; a statement with any other keyword has no
// form the port knows.
bool IsKnownKeyword(std::string_view keyword);

// Gives true for a character that Ren'Py defines itself and games speak
// through without defining it: extend, centered, vcentered, narrator.
bool IsRenpyOwnCharacter(std::string_view word);

// An image as a show, scene or hide statement names it, with its clauses.
struct ShownImage {
  std::string_view tag;    // the image's first word
  std::string attributes;  // every word after the tag up to the first clause, joined by one blank
  std::string_view at;     // the first word after "at"; empty without
  std::string_view with;   // the word after "with"; empty without
};

// Gives the image of a show, scene or hide statement's words (the first
// being the statement's keyword): the tag, then its attributes up to "at",
// "with", "behind", "onlayer", "zorder" or "as".
ShownImage ReadShownImage(std::span<const std::string_view> words);

}  // namespace scriptfold
