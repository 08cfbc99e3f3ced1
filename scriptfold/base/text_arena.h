// Texts kept for the views that hold them: a cleaned line, a joined line, a
// word without its white space. A kept text stays where it is until the
// arena goes, and texts are kept in large blocks, not one allocation each.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace scriptfold {

struct TextArena {
  std::vector<std::unique_ptr<char[]>> blocks;
  char* next = nullptr;   // where the next text goes in the last block
  std::size_t left = 0;   // how many bytes that block has left
};

// Gives a view of a copy of `text` kept in `arena`.
std::string_view Keep(TextArena& arena, std::string_view text);

}  // namespace scriptfold
