// Lua 5.4 itself as the judge of generated files: its parser, linked in,
// compiles a text as the engine would load it, without running it; and a
// chunk that must run through (the flow's glue) is run as the engine runs it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace luaload {

// Gives Lua's message when its parser refuses the chunk `text` (loaded in
// text mode under the name `name`, never run), or the empty text when it
// loads.
std::string LoadError(std::string_view text, const std::string& name);

// Gives Lua's message when its parser refuses the file at `path` (read
// whole, loaded as LoadError does under the name `name`), "cannot read
// PATH" when the file cannot be read, or the empty text when it loads.
std::string LoadFileError(const std::string& path, const std::string& name);

// The most memory a state that runs chunks may take: far above what a
// game's start values need, and a bound on a value that doubles a list
// from one variable to the next.
inline constexpr std::size_t kRunMemory = std::size_t{256} << 20;

// Gives Lua's message when the chunk `text` does not load (as LoadError) or
// raises an error when it runs in a fresh state with the standard
// libraries, or the empty text when it runs through. Past kRunMemory the
// message is Lua's "not enough memory".
std::string RunError(std::string_view text, const std::string& name);

// Gives, for each of `chunks`, Lua's message when it does not load or
// raises an error, or the empty text when it runs through: each is run in
// turn, named `name`, in one fresh state with the standard libraries that
// has first run `prelude` (whose own message, should it fail, every chunk
// gets). A chunk sees what the ones before it left.
std::vector<std::string> RunEachError(std::string_view prelude, const std::vector<std::string>& chunks,
                                      const std::string& name);

}  // namespace luaload
