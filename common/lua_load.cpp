#include "common/lua_load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include <lua.hpp>

namespace luaload {

namespace {

// Gives the file's bytes, or false when it cannot be read whole.
bool ReadWhole(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (ok) bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    ok = got > 0;
    if (ok) done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  return ok;
}

}  // namespace

std::string LoadError(std::string_view text, const std::string& name) {
  // A state of its own per call: states are not shared between threads, and
  // one that only compiles needs no libraries.
  const std::unique_ptr<lua_State, void (*)(lua_State*)> lua(luaL_newstate(), lua_close);
  if (!lua) return "not enough memory";
  // Nothing is collected while one chunk is compiled: the collector would
  // only walk what the parser is still building.
  lua_gc(lua.get(), LUA_GCSTOP);
  // "=" makes Lua name the chunk by `name` as it is in its messages.
  const std::string chunk = "=" + name;
  if (luaL_loadbufferx(lua.get(), text.data(), text.size(), chunk.c_str(), "t") == LUA_OK) return {};
  const char* message = lua_tostring(lua.get(), -1);
  return message != nullptr ? message : "refused without a message";
}

std::string LoadFileError(const std::string& path, const std::string& name) {
  std::string bytes;
  if (!ReadWhole(path, bytes)) return "cannot read " + path;
  return LoadError(bytes, name);
}

}  // namespace luaload
