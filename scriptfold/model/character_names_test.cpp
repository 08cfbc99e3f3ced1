/*
 * Small hand-made tables show how lookup and resolving treat case, repeated names, chains and a
 * display list that is too short.
 */
#include "scriptfold/model/character_names.h"

#include <gtest/gtest.h>

namespace scriptfold {
namespace {

TEST(CharacterNames, ComparesWholeNamesWithCase) {
  // The second short name ends in a space and is a separate key, so looking up "e" must not give
  // Trailing.
  CharacterNameTable table = MakeCharacterNameTable({"e", "e "}, {"Eileen", "Trailing"});
  EXPECT_TRUE(IsCharacterName(table, "e"));
  EXPECT_FALSE(IsCharacterName(table, "E"));
  EXPECT_FALSE(IsCharacterName(table, "ed"));
  EXPECT_EQ(DisplayNamesFor(table, "e"), (LineList{"Eileen"}));
}

TEST(CharacterNames, RepeatedAndChainedNames) {
  CharacterNameTable repeated = MakeCharacterNameTable({"a", "a"}, {"X", "Y"});
  EXPECT_EQ(DisplayNamesFor(repeated, "a"), (LineList{"X", "Y"}));
  // Position 0 turns a into X, which is no short name, so Y at position 1 is never reached.
  EXPECT_EQ(ResolveDisplayName(repeated, "a"), "X");

  CharacterNameTable chained = MakeCharacterNameTable({"a", "b"}, {"b", "c"});
  EXPECT_EQ(DisplayNamesFor(chained, "a"), (LineList{"b"}));
  EXPECT_EQ(ResolveDisplayName(chained, "a"), "c");
  EXPECT_EQ(ResolveDisplayName(chained, "z"), "");
  // An earlier position is not compared again with the replaced text.
  CharacterNameTable backwards = MakeCharacterNameTable({"b", "a"}, {"c", "b"});
  // The match at position 1 gives b, and the search goes on from 2, past b's own position 0.
  EXPECT_EQ(ResolveDisplayName(backwards, "a"), "b");
}

TEST(CharacterNames, ShortNameWithoutDisplayNameShowsItself) {
  CharacterNameTable table = MakeCharacterNameTable({"a", "b"}, {"A"});
  EXPECT_EQ(DisplayNamesFor(table, "b"), (LineList{"b"}));
  EXPECT_EQ(ResolveDisplayName(table, "b"), "b");
}

}  // namespace
}  // namespace scriptfold
