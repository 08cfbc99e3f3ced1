#include "blockwalker/byte_buffer.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

namespace blockwalker {

namespace {

// Room of this size or more is mapped by itself rather than taken from the heap.
constexpr std::size_t kMappedRoom = std::size_t{8} << 20;

// Gives new room of `bytes` bytes, its contents undefined.
char* TakeRoom(std::size_t bytes) {
  if (bytes < kMappedRoom) return new char[bytes];
  void* room = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (room == MAP_FAILED) throw std::bad_alloc();
  // Only a hint: where large pages are not offered, small ones serve.
  ::madvise(room, bytes, MADV_HUGEPAGE);
  return static_cast<char*>(room);
}

}  // namespace

void RoomRelease::operator()(char* room) const {
  if (bytes < kMappedRoom) {
    delete[] room;
  } else {
    ::munmap(room, bytes);
  }
}

void ReserveBytes(ByteBuffer& buffer, std::size_t capacity) {
  if (capacity <= buffer.capacity) return;
  std::unique_ptr<char[], RoomRelease> room(TakeRoom(capacity), RoomRelease{capacity});
  if (buffer.size > 0) std::memcpy(room.get(), buffer.data.get(), buffer.size);
  buffer.data = std::move(room);
  buffer.capacity = capacity;
}

}  // namespace blockwalker
