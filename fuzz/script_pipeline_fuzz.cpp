// Fuzz target: one script and two small name lists through the whole
// conversion, in memory, up to the module text and the label index. In the
// Ren'Py layout the script's own screens are read first, so that its call
// screens of them become decisions.
//
// Input layout: one byte with the length of the short-name list, one byte
// with the length of the display-name list, the two lists, then the script.
//
// Lua's parser is the judge: the module check's verdict (a warning that the
// module will not load) and Lua's must agree on every input, in both
// directions, and every label index must load. The character declarations
// and preloads the scans give always make Lua: a script whose module is not
// written is not scanned, and must lose no warning by it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/lua_load.h"
#include "common/text_file.h"
#include "scriptfold/load/text_input.h"
#include "scriptfold/driver/script_pipeline.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/output/module_lint.h"
#include "scriptfold/output/label_index_writer.h"
#include "scriptfold/output/module_writer.h"
#include "scriptfold/setup/game_screens.h"

namespace {

// Gives the first `size` bytes of `input` (fewer when it is shorter) and drops them from it.
std::string_view TakeFront(std::string_view& input, std::size_t size) {
  const std::string_view front = input.substr(0, std::min(size, input.size()));
  input.remove_prefix(front.size());
  return front;
}

// Stops the run when Lua's verdict on `text` is not `loads`.
void ExpectVerdict(const std::string& what, const std::string& text, bool loads, const std::string& warnings) {
  const std::string refusal = luaload::LoadError(text, what);
  if (refusal.empty() == loads) return;
  std::fprintf(stderr, "%s: Lua %s, the module check said it %s: %s\nwarnings:\n%s\ntext:\n%.4000s\n",
               what.c_str(), refusal.empty() ? "loads it" : "refuses it", loads ? "loads" : "will not load",
               refusal.c_str(), warnings.c_str(), text.c_str());
  std::abort();
}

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

  // Both layouts read every input: the Ren'Py one brings label bodies to
  // column 0 first and names labels and quoted files otherwise.
  GameScreens screens;
  ReadScreens("fuzz.rpy", script, screens);
  bool empty = false;
  for (ScriptLayout layout : {ScriptLayout::Flat, ScriptLayout::Renpy}) {
    // Each conversion releases the line views it is given; both view the one text.
    ScriptLines lines{{}, script.lines, script.numbers};
    const ScriptConversion conversion = ConvertScript(lines, names, {"fuzz.rpy", "fuzz.rpy", "fuzz.rpy"}, layout,
                                                      nullptr, ModuleParts::All, &screens);
    const std::string& warnings = conversion.diagnostics.text;
    const std::string module = textfile::WithCrLf(
        FormatScriptModule(conversion.moduleName, conversion.contents, conversion.labels.positions));
    const std::string index = textfile::WithCrLf(FormatLabelIndex(conversion.labels.index));
    ExpectVerdict("module", module, conversion.diagnostics.unloadable == 0, warnings);
    ExpectVerdict("label index", index, true, warnings);
    Diagnostics parts;
    WarnUnloadableParts(conversion.moduleName, conversion.contents, parts);
    if (parts.unloadable != 0) {
      std::fprintf(stderr, "a declaration or preload the scans gave does not make Lua:\n%s", parts.text.c_str());
      std::abort();
    }
    empty = empty || module.empty() || index.empty();
  }
  return empty ? -1 : 0;
}
