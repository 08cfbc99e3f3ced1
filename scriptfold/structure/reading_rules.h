// Where the two layouts read a script differently, past the readers: each
// structure carries the rules of the reader that made it, as data, so that
// the translator and the scans ask a rule, not which layout they are in.
#pragma once

#include "scriptfold/model/script_layout.h"

namespace scriptfold {

// How a show or a scene names the image it shows.
enum class ImageReading {
  ThirdWord,   // its third word: "show m happy at left" shows m's "happy" (the flat layout)
  Attributes,  // its attributes up to the first clause: "show m happy coat at left" shows "happy coat"
};

struct ReadingRules {
  ScriptLayout layout = ScriptLayout::Flat;  // how a quoted file name names an asset (AssetName)
  ImageReading images = ImageReading::ThirdWord;
  bool wordsByLineRule = true;    // a statement's words are the line rule's, cut at single blanks
  bool quotedFilesUsual = false;  // a quoted file name is the usual way to name an asset, said of no line
  bool ownSpeakersQuiet = false;  // voice and Ren'Py's own characters speak without "unknown speaker"
  bool emptyNameNarrates = false;  // a short name whose display name is empty speaks narration
  bool flow = false;  // the story's flow and its variables (Flow.lua): entry lines, the return at the
                      // end of a file, the losses of Ren'Py's statements and advice that names STORE
  bool assetUses = false;  // each asset's first use is noted, for the engine's folder (--assets)
};

inline constexpr ReadingRules kFlatRules{};

inline constexpr ReadingRules kRenpyRules{ScriptLayout::Renpy, ImageReading::Attributes, false, true, true, true,
                                          true, true};

// Gives the rules of the reader of `layout`.
constexpr const ReadingRules& RulesOf(ScriptLayout layout) {
  return layout == ScriptLayout::Flat ? kFlatRules : kRenpyRules;
}

}  // namespace scriptfold
