/*
 * Pins the edge cases of cutting and searching text: empty pieces, white space inside a piece,
 * reused output and offsets at the end. LastPiece is checked against SplitAt, so the two cannot
 * drift apart on the texts listed.
 */
#include "scriptfold/base/words.h"

#include <gtest/gtest.h>

namespace scriptfold {
namespace {

struct SplitCase {
  const char* text;
  char separator;
  LineList pieces;
};

// The blank is a separator here and also white space, so two in a row give an empty piece, while a
// tab joins its neighbours: "a\tb c" gives "ab" and "c".
TEST(SplitAt, CutsAtEverySeparatorAndDropsWhiteSpace) {
  const SplitCase cases[] = {
      {"a  b", ' ', {"a", "", "b"}},
      {" a", ' ', {"", "a"}},
      {"a ", ' ', {"a", ""}},
      {"a\tb c", ' ', {"ab", "c"}},
      {"", ' ', {""}},
      {"\t", ' ', {""}},
      {"a\v\f\rb", ' ', {"ab"}},
      {"dir/sub/x y.rpy", '/', {"dir", "sub", "xy.rpy"}},
      {"x.rpy", '/', {"x.rpy"}},
      {"dir/", '/', {"dir", ""}},
      {"dir\\intro.rpy", '/', {"dir\\intro.rpy"}},
      // A no-break space is a character like any other.
      {"a\xC2\xA0 b", ' ', {"a\xC2\xA0", "b"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(SplitAt(c.text, c.separator), c.pieces) << c.text;
}


// The list starts longer than the result, so leftover entries would show.
TEST(SplitAt, ReusedListHoldsOnlyTheNewPieces) {
  LineList pieces = {"old", "words", "here", "too"};
  SplitAt("x y", ' ', pieces);
  EXPECT_EQ(pieces, (LineList{"x", "y"}));
}

TEST(SplitAt, StopsAtTheLimit) {
  LineList pieces;
  // The second piece ends at the blank after "c", and its tab is dropped; "d" and "e" are not cut.
  SplitAt("a b\tc d e", ' ', pieces, 2);
  EXPECT_EQ(pieces, (LineList{"a", "bc"}));
  SplitAt("a", ' ', pieces, 2);
  EXPECT_EQ(pieces, (LineList{"a"}));
}

TEST(WhiteSpace, IsSkippedAndTrimmed) {
  EXPECT_EQ(SkipWhiteSpace(" \t x y"), 3u);
  EXPECT_EQ(SkipWhiteSpace("a  b", 1), 3u);
  EXPECT_EQ(SkipWhiteSpace("  "), 2u);
  EXPECT_EQ(TrimWhiteSpace("\t a b \r"), "a b");
  EXPECT_EQ(TrimWhiteSpace("   "), "");
}

TEST(FindEither, GivesTheFirstOfTwoCharacters) {
  EXPECT_EQ(FindEither("a [b] {c}", '{', '['), 2u);
  EXPECT_EQ(FindEither("a [b] {c}", '{', '[', 3), 6u);
  EXPECT_EQ(FindEither("plain", '{', '['), std::string_view::npos);
  // A start equal to the size is allowed and finds nothing.
  EXPECT_EQ(FindEither("{", '{', '[', 1), std::string_view::npos);
  EXPECT_TRUE(HoldsEither("a ]b[", '{', '['));
  EXPECT_FALSE(HoldsEither("a }b", '{', '['));
}

TEST(PieceAt, GivesOnePieceOrTellsItIsMissing) {
  std::string piece = "stale";
  // Two blanks enclose an empty piece 1, which exists and so gives true; the same empty text with
  // false means that the piece is missing.
  EXPECT_TRUE(PieceAt("with  fade", ' ', 1, piece));
  EXPECT_EQ(piece, "");
  EXPECT_TRUE(PieceAt("with \tfa\tde x", ' ', 1, piece));
  EXPECT_EQ(piece, "fade");
  EXPECT_FALSE(PieceAt("with", ' ', 1, piece));
  EXPECT_EQ(piece, "");
  EXPECT_EQ(PieceAt("\tshow m", ' ', 0), "show");
  EXPECT_EQ(PieceAt("", ' ', 0), "");
}

TEST(LastPiece, IsTheLastOfTheSplitPieces) {
  for (const char* text : {"game/ch 1/my script.rpy", "a.rpy", "", "dir/", "/x", " a / b\t/ c d "}) {
    // Calling back() needs a piece to be there, and SplitAt gives one even for the empty text.
    EXPECT_EQ(LastPiece(text, '/'), SplitAt(text, '/').back()) << text;
  }
}

TEST(FirstPieceIs, ComparesTheFirstWordWithoutWhiteSpace) {
  EXPECT_TRUE(FirstPieceIs("\tla\tbel x", ' ', "label"));
  EXPECT_TRUE(FirstPieceIs("with", ' ', "with"));
  // The leading blank is a separator, so the first piece is empty and "with" is only the second.
  EXPECT_FALSE(FirstPieceIs(" with x", ' ', "with"));
  // A longer and a shorter word both fail: "labels" has a byte too many, "lab" ends before the
  // word is matched.
  EXPECT_FALSE(FirstPieceIs("labels x", ' ', "label"));
  EXPECT_FALSE(FirstPieceIs("lab x", ' ', "label"));
}

}  // namespace
}  // namespace scriptfold
