/*
 * Runs the flat layout's translation of one script: set up the state, translate line by line, warn
 * once about space-indented lines, then hand over the result.
 */
#include "scriptfold/translation/line_translator.h"

#include "scriptfold/translation/entry_builders.h"

namespace scriptfold {

namespace {

// Gives nothing; warns once about the statements still indented with spaces.
void WarnSpaceIndented(const Translation& t) {
  // NamedLines gets the total as well as the kept line numbers, since the list may name fewer
  // lines than were counted.
  const std::string lines = NamedLines(t.spaceIndentedLines, t.spaceIndented);
  WarnFile(t.diagnostics, std::to_string(t.spaceIndented) +
                              " line(s) indented with spaces outside a menu pass through as plain steps (lines " +
                              lines +
                              "); scripts in the standard Ren'Py layout, with label bodies indented by four "
                              "spaces, convert with --renpy");
}

}  // namespace

TranslatedScript TranslateScript(std::string scriptName, const ScriptLines& script, const CharacterNameTable& names,
                                 Diagnostics& diagnostics, EntryText text) {
  if (script.lines.empty()) return {};
  Translation t = StartTranslation(std::move(scriptName), script, names, diagnostics, ScriptLayout::Flat, text);
  // Built from all the lines before the loop starts, so that it is in place for the first
  // TranslateLine call.
  t.lookahead = BuildLookahead(script.lines);
  // TranslateLine gives the index to go on at, which may lie several lines ahead, as after a menu
  // block; it must be greater than `i` or the loop does not end.
  for (std::size_t i = 0; i < script.lines.size();) i = TranslateLine(t, i);
  if (t.spaceIndented > 0) WarnSpaceIndented(t);
  return FinishTranslation(t);
}

}  // namespace scriptfold
