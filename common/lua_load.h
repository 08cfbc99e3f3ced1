// Lua 5.4 itself as the judge of generated files: its parser, linked in,
// compiles a text as the engine would load it, without running it.
#pragma once

#include <string>
#include <string_view>

namespace luaload {

// Gives Lua's message when its parser refuses the chunk `text` (loaded in
// text mode under the name `name`, never run), or the empty text when it
// loads.
std::string LoadError(std::string_view text, const std::string& name);

// Gives Lua's message when its parser refuses the file at `path` (read
// whole, loaded as LoadError does under the name `name`), "cannot read
// PATH" when the file cannot be read, or the empty text when it loads.
std::string LoadFileError(const std::string& path, const std::string& name);

}  // namespace luaload
