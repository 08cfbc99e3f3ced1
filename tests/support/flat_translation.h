// The translation of a flat script given as lines, as the pipeline makes
// it: read by the flat layout's reader, then translated.
#pragma once

#include <string>
#include <utility>

#include "scriptfold/structure/flat_reader.h"
#include "scriptfold/translation/script_translator.h"
#include "tests/support/script_lines.h"

namespace testsupport {

// Gives the translation of `lines` as one script in the flat layout, its labels indexed under `scriptName`.
inline scriptfold::TranslatedScript TranslateFlat(std::string scriptName, const std::vector<std::string>& lines,
                                                  const scriptfold::CharacterNameTable& names,
                                                  scriptfold::Diagnostics& diagnostics,
                                                  scriptfold::EntryText text = scriptfold::EntryText::Kept) {
  const scriptfold::ScriptLines script = LinesOf(lines);
  const scriptfold::ScriptStructure structure = scriptfold::ReadFlatScript(script, names);
  return scriptfold::TranslateScript(std::move(scriptName), {}, structure, names, diagnostics, text);
}

}  // namespace testsupport
