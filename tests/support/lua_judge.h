// Lua 5.4 in the unit tests: every module, label index and output.lua a
// test makes is loaded in-process (never run) and must load; a few tests
// also run what they make, against stubs, to see the values it gives.
#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>

#include "common/lua_load.h"

namespace testsupport {

// Gives success when Lua's parser loads `text` (named `name` in messages),
// else a failure with Lua's message.
inline ::testing::AssertionResult LoadsInLua(const std::string& text, const std::string& name = "module") {
  const std::string refusal = luaload::LoadError(text, name);
  if (refusal.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name << " does not load in Lua: " << refusal;
}

// Gives the text of `expression` (through tostring) after running the
// chunk `prelude` (stubs, say) and then `chunk`, each on its own, with the
// standard libraries, or "error: MESSAGE" when one of them raises.
inline std::string RunLua(const std::string& chunk, const std::string& expression, const std::string& prelude = "") {
  const std::unique_ptr<lua_State, void (*)(lua_State*)> lua(luaL_newstate(), lua_close);
  luaL_openlibs(lua.get());
  const std::string tail = "\nreturn tostring(" + expression + ")";
  if (luaL_loadbufferx(lua.get(), prelude.data(), prelude.size(), "=prelude", "t") != LUA_OK ||
      lua_pcall(lua.get(), 0, 0, 0) != LUA_OK ||
      luaL_loadbufferx(lua.get(), chunk.data(), chunk.size(), "=chunk", "t") != LUA_OK ||
      lua_pcall(lua.get(), 0, 0, 0) != LUA_OK ||
      luaL_loadbufferx(lua.get(), tail.data(), tail.size(), "=expression", "t") != LUA_OK ||
      lua_pcall(lua.get(), 0, 1, 0) != LUA_OK) {
    const char* message = lua_tostring(lua.get(), -1);
    return "error: " + std::string(message != nullptr ? message : "?");
  }
  return lua_tostring(lua.get(), -1);
}

}  // namespace testsupport
