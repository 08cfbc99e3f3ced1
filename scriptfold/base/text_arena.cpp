#include "scriptfold/base/text_arena.h"

#include <algorithm>
#include <cstring>

namespace scriptfold {

namespace {

// The size of a block; a longer text gets a block of its own.
constexpr std::size_t kBlockSize = 1 << 16;

}  // namespace

std::string_view Keep(TextArena& arena, std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > arena.left) {
    const std::size_t size = std::max(kBlockSize, text.size());
    arena.blocks.push_back(std::unique_ptr<char[]>(new char[size]));  // left unset: every byte is written before it is read
    arena.next = arena.blocks.back().get();
    arena.left = size;
  }
  char* kept = arena.next;
  std::memcpy(kept, text.data(), text.size());
  arena.next += text.size();
  arena.left -= text.size();
  return {kept, text.size()};
}

}  // namespace scriptfold
