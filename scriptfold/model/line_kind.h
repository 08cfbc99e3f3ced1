// The classification of a script line.
#pragma once

#include <cstddef>

namespace scriptfold {

enum class LineKind {
  Narration,      // a line's own string literal
  QuotedSpeaker,  // a quoted name, then the text
  Dialogue,       // a short name of the table, then the text
  PlaySound,
  PlayMusic,
  PlayOther,
  Show,
  Hide,
  Scene,
  Label,
  Menu,
  NvlShow,
  NvlClear,
  NvlOther,
  Other,          // anything else: a step that only moves on
};

inline constexpr std::size_t kLineKindCount = static_cast<std::size_t>(LineKind::Other) + 1;

}  // namespace scriptfold
