// Fuzz target: one script and two small name lists through the whole
// conversion, in memory, up to the module text and the label index.
//
// Input layout: one byte with the length of the short-name list, one byte
// with the length of the display-name list, the two lists, then the script.
//
// Built with Lua, it also holds the converter to its promise that a module
// loads unless a warning said it will not.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#ifdef SCRIPTFOLD_FUZZ_LUA
#include <lua.hpp>
#endif

#include "common/text_file.h"
#include "scriptfold/driver/character_names.h"
#include "scriptfold/driver/diagnostics.h"
#include "scriptfold/driver/text_input.h"
#include "scriptfold/output/label_index_writer.h"
#include "scriptfold/output/module_lint.h"
#include "scriptfold/output/module_writer.h"
#include "scriptfold/scanning/asset_scan.h"
#include "scriptfold/scanning/character_scan.h"
#include "scriptfold/translation/line_translator.h"

namespace {

// Gives the first `size` bytes of `input` (fewer when it is shorter) and drops them from it.
std::string_view TakeFront(std::string_view& input, std::size_t size) {
  const std::string_view front = input.substr(0, std::min(size, input.size()));
  input.remove_prefix(front.size());
  return front;
}

#ifdef SCRIPTFOLD_FUZZ_LUA
// Gives the reason Lua refuses to compile `text`, or the empty text when it compiles.
std::string LuaRefusal(const std::string& text) {
  lua_State* lua = luaL_newstate();
  if (lua == nullptr) std::abort();
  std::string refusal;
  if (luaL_loadbufferx(lua, text.data(), text.size(), "=module", "t") != LUA_OK) {
    const char* message = lua_tostring(lua, -1);
    refusal = message != nullptr ? message : "unknown error";
  }
  lua_close(lua);
  return refusal;
}

// Stops the run when a file that got no "will not load" warning does not compile.
void ExpectLoads(const std::string& what, const std::string& text, const std::string& warnings) {
  if (warnings.find("will not load") != std::string::npos) return;
  const std::string refusal = LuaRefusal(text);
  if (refusal.empty()) return;
  std::fprintf(stderr, "%s does not load, with no warning saying so: %s\nwarnings:\n%s\ntext:\n%.4000s\n",
               what.c_str(), refusal.c_str(), warnings.c_str(), text.c_str());
  std::abort();
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scriptfold;
  if (size < 2) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::string_view shortNames = TakeFront(input, data[0]);
  const std::string_view displayNames = TakeFront(input, data[1]);
  const CharacterNameTable names = MakeCharacterNameTable(ParseListText(shortNames), ParseListText(displayNames));

  ScriptLines script;
  if (ParseScriptText(std::string(input), script).status != LoadStatus::Read) return 0;

  const std::string baseName = "fuzz.rpy";
  LabelRecords labels;
  std::ostringstream warnings;
  Diagnostics diagnostics{baseName, &warnings, 0};
  ModuleContents contents;
  contents.characters = ScanCharacters(script.lines, names);
  contents.backgrounds = ScanBackgrounds(script.lines);
  contents.sounds = ScanSounds(script.lines);
  contents.music = ScanMusic(script.lines);
  contents.entries = TranslateScript(baseName, script, names, labels, diagnostics);

  WarnUnloadableParts(ModuleName(baseName), contents, diagnostics);

  const std::string module = textfile::WithCrLf(FormatScriptModule(ModuleName(baseName), contents, labels.positions));
  const std::string index = textfile::WithCrLf(FormatLabelIndex(labels.index));
#ifdef SCRIPTFOLD_FUZZ_LUA
  ExpectLoads("module", module, warnings.str());
  ExpectLoads("label index", index, warnings.str());
#endif
  return module.empty() || index.empty() ? -1 : 0;
}
