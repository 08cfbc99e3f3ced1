#include "scriptfold/driver/start_values.h"

#include <unordered_map>
#include <unordered_set>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/base/text_replace.h"
#include "scriptfold/driver/run_outputs.h"
#include "scriptfold/translation/python_expression.h"

namespace scriptfold {

namespace {

// Gives the path of the file at `path` as the file system resolves it, so
// that two namings of one file compare equal.
std::string ResolvedName(const std::string& path) { return Resolved(path).string(); }

// Gives true for a value that leaves Ren'Py's own default in place:
// config.developer = "auto" is False in a shipped game.
bool KeepsShippedValue(std::string_view name, std::string_view lua) {
  return name == "config.developer" && lua == "\"auto\"";
}

}  // namespace

GatheredStarts GatherStartValues(const std::vector<ScriptStarts>& game, const LineList& scripts,
                                 const std::vector<StartValue>& listed) {
  GatheredStarts gathered;
  std::unordered_set<std::string> listedFiles;
  for (const std::string& script : scripts) listedFiles.insert(ResolvedName(script));
  std::unordered_set<std::string> readFiles;
  std::unordered_map<const ScriptStarts*, bool> isListed;
  for (const ScriptStarts& script : game) {
    const std::string resolved = ResolvedName(script.path);
    isListed[&script] = listedFiles.contains(resolved);
    readFiles.insert(resolved);
  }
  for (const GameStart& start : OrderGameStarts(game)) {
    const StartStatement& statement = *start.statement;
    if (!IsGameVariable(statement.name)) continue;
    const bool isDefault = statement.kind == StartKind::Default;
    const LuaExpression value = TranslateValue(statement.value);
    if (!value.ok) {
      if (isDefault && !isListed[start.script]) {
        gathered.warnings += WarningText(start.script->path, statement.line,
                                         Concat({"not carried: the start value of '", statement.name, "' (",
                                                 value.problem, "); the variable starts as None"}));
      }
      continue;
    }
    if (KeepsShippedValue(statement.name, value.lua)) continue;
    gathered.values.push_back(
        {LuaVariable(statement.name), value.lua, statement.line, isDefault, statement.name, start.script->path});
  }
  std::unordered_map<std::string, bool> outside;  // each listed script's path: not in the game read
  for (const StartValue& value : listed) {
    auto [found, isNew] = outside.try_emplace(value.script, false);
    if (isNew) found->second = !readFiles.contains(ResolvedName(value.script));
    if (found->second && !KeepsShippedValue(value.name, value.lua)) gathered.values.push_back(value);
  }
  return gathered;
}

}  // namespace scriptfold
