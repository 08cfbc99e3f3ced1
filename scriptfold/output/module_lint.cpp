#include "scriptfold/output/module_lint.h"

#include "scriptfold/luatext/lua_text.h"

namespace scriptfold {

namespace {

// Each preload line holds its asset name in this many string literals.
struct PreloadGroup {
  const LineList& lines;
  int literals;
};

// Gives `line` without its line end, for quoting in a warning.
std::string WithoutLineEnd(std::string line) {
  while (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

}  // namespace

std::size_t WarnUnloadableParts(const std::string& moduleName, const ModuleContents& contents,
                                Diagnostics& diagnostics) {
  const std::size_t before = diagnostics.warnings;
  if (!FormsQuotedLuaString(moduleName)) {
    WarnFile(diagnostics, "module name '" + moduleName + "' escaped as '" + MendQuotedValue(moduleName) +
                              "' in Orvane.CURRENTSCRIPTNAME and the label index");
  }
  for (const CharacterEntry& character : contents.characters) {
    // The name twice and each expression once, all in quotes.
    const int literals = static_cast<int>(2 + character.expressions.size());
    if (CountLuaStrings(FormatCharacterDefinition(character)) != literals) {
      WarnUnloadable(diagnostics, 0, "declaration of character '" + character.name + "' does not make Lua");
    }
  }
  for (const PreloadGroup& group : {PreloadGroup{contents.backgrounds, 1}, PreloadGroup{contents.sounds, 2},
                                    PreloadGroup{contents.music, 2}}) {
    for (const std::string& line : group.lines) {
      if (CountLuaStrings(line) != group.literals) {
        WarnUnloadable(diagnostics, 0, "preload line '" + WithoutLineEnd(line) + "' does not make Lua");
      }
    }
  }
  return diagnostics.warnings - before;
}

}  // namespace scriptfold
