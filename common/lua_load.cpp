#include "common/lua_load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

// The memory a running state has taken, and its bound.
struct Budget {
  std::size_t used = 0;
  std::size_t limit = kRunMemory;
};

// Lua's allocator, held to the budget: a block that would pass it is not
// given, which Lua raises as "not enough memory".
void* BudgetAllocate(void* budgetPointer, void* block, std::size_t oldSize, std::size_t newSize) {
  Budget& budget = *static_cast<Budget*>(budgetPointer);
  const std::size_t old = block != nullptr ? oldSize : 0;  // without a block, oldSize tells its kind
  if (newSize == 0) {
    budget.used -= old;
    std::free(block);
    return nullptr;
  }
  if (newSize > old && newSize - old > budget.limit - budget.used) return nullptr;
  void* grown = std::realloc(block, newSize);
  if (grown != nullptr) budget.used = budget.used - old + newSize;
  return grown;
}

// A state that runs chunks, with the standard libraries and its budget.
struct Runner {
  Budget budget;
  std::unique_ptr<lua_State, void (*)(lua_State*)> lua{nullptr, lua_close};
};

// Gives nothing; makes `runner`'s state (left null when there is no memory for it).
void StartRunner(Runner& runner) {
  runner.lua.reset(lua_newstate(BudgetAllocate, &runner.budget));
  if (runner.lua) luaL_openlibs(runner.lua.get());
}

// Gives Lua's message when `text` does not load or raises in `lua`, or the empty text.
std::string RunIn(lua_State* lua, std::string_view text, const std::string& name) {
  const std::string chunk = "=" + name;
  int status = luaL_loadbufferx(lua, text.data(), text.size(), chunk.c_str(), "t");
  if (status == LUA_OK) status = lua_pcall(lua, 0, 0, 0);
  if (status == LUA_OK) return {};
  const char* message = lua_tostring(lua, -1);
  std::string result = message != nullptr ? message : "raised an error that is no text";
  lua_pop(lua, 1);
  return result;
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

std::string RunError(std::string_view text, const std::string& name) {
  Runner runner;
  StartRunner(runner);
  if (!runner.lua) return "not enough memory";
  return RunIn(runner.lua.get(), text, name);
}

std::vector<std::string> RunEachError(std::string_view prelude, const std::vector<std::string>& chunks,
                                      const std::string& name) {
  Runner runner;
  StartRunner(runner);
  if (!runner.lua) return std::vector<std::string>(chunks.size(), "not enough memory");
  const std::string failed = RunIn(runner.lua.get(), prelude, name);
  if (!failed.empty()) return std::vector<std::string>(chunks.size(), failed);
  std::vector<std::string> messages;
  messages.reserve(chunks.size());
  for (const std::string& chunk : chunks) messages.push_back(RunIn(runner.lua.get(), chunk, name));
  return messages;
}

}  // namespace luaload
