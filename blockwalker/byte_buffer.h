// A growable run of bytes whose room is never cleared: large buffers are
// filled once, by a read or by the writer, and clearing them first would
// touch every byte twice.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace blockwalker {

// Gives back the room of a ByteBuffer, however it was taken.
struct RoomRelease {
  std::size_t bytes = 0;  // the room's size
  void operator()(char* room) const;
};

// Bytes held in room of `capacity` bytes; only the first `size` are ever read.
struct ByteBuffer {
  std::unique_ptr<char[], RoomRelease> data;
  std::size_t size = 0;
  std::size_t capacity = 0;
};

// Gives nothing; makes room for at least `capacity` bytes, keeping the bytes
// held. Room of many megabytes is mapped in large pages where the system
// offers them, so that filling it takes few page faults.
void ReserveBytes(ByteBuffer& buffer, std::size_t capacity);

// Gives the bytes held.
inline std::string_view BytesOf(const ByteBuffer& buffer) { return {buffer.data.get(), buffer.size}; }

}  // namespace blockwalker
