#include "scriptfold/output/flow_glue.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "common/lua_load.h"
#include "scriptfold/base/diagnostics.h"
#include "scriptfold/base/text_replace.h"
#include "scriptfold/output/file_header.h"
#include "scriptfold/translation/python_expression.h"

namespace scriptfold {

namespace {

// What the modules rely on beyond the engine's vocabulary. jump_out(LABEL)
// and path_end() are the engine's: the first goes on at a label (the label
// index says which module holds it), the second ends the path.
constexpr std::string_view kFlowCalls = R"lua(
-- The call stack: where each open call goes back to.
local calls = {}

-- Calls LABEL; its return goes on at BACK.
function Flow.Call(label, back)
  calls[#calls + 1] = back
  jump_out(label)
end

-- Returns from the last call, or ends the path when no call is open.
function Flow.Return()
  local back = calls[#calls]
  if back == nil then
    path_end()
  else
    calls[#calls] = nil
    jump_out(back)
  end
end

-- Python's truth: None, False, 0, "" and empty lists and dicts are false.
function Flow.Truth(value)
  if value == nil or value == false or value == 0 or value == "" then return false end
  if type(value) == "table" then return next(value) ~= nil end
  return true
end

-- A condition's test: false where Lua cannot compute it (an order or
-- arithmetic with a value the port could not carry, which Python mostly
-- refuses too).
function Flow.Holds(test)
  local ok, result = pcall(test)
  return ok and result
end

-- Python's "a and b" and "a or b": one of the values; b is read only when needed.
function Flow.And(a, b) if Flow.Truth(a) then return b() end return a end
function Flow.Or(a, b) if Flow.Truth(a) then return a end return b() end

-- Python's "+": numbers add, strings and lists join.
function Flow.Add(a, b)
  if type(a) == "string" or type(b) == "string" then return tostring(a) .. tostring(b) end
  if type(a) == "table" and type(b) == "table" then
    local joined = {}
    for _, v in ipairs(a) do joined[#joined + 1] = v end
    for _, v in ipairs(b) do joined[#joined + 1] = v end
    return joined
  end
  return a + b
end

-- Python's "in": an element of a list, a key of a dict, a part of a string.
function Flow.In(value, container)
  if type(container) == "string" then return type(value) == "string" and container:find(value, 1, true) ~= nil end
  if type(container) ~= "table" then return false end
  if container[value] ~= nil and not (math.type(value) == "integer" and value >= 1 and value <= #container) then
    return true
  end
  for _, v in ipairs(container) do
    if v == value then return true end
  end
  return false
end

-- Offers a choice of a decision being built: its text and the label it goes
-- on at, unless the menu's set already holds the text.
function Flow.Offer(texts, targets, text, target, set)
  if set ~= nil and Flow.In(text, set) then return end
  texts[#texts + 1] = text
  targets[#targets + 1] = target
end

-- Python's string methods that games apply to a typed name (letters A to Z
-- change case); any other value is given back as it is.
local function Text(method)
  return function(value)
    if type(value) ~= "string" then return value end
    return method(value)
  end
end
Flow.Strip = Text(function(s) return s:match("^%s*(.-)%s*$") end)
Flow.Lower = Text(string.lower)
Flow.Upper = Text(string.upper)
Flow.Title = Text(function(s) return (s:lower():gsub("(%a)(%a*)", function(a, b) return a:upper() .. b end)) end)
Flow.Capitalize = Text(function(s) return s:sub(1, 1):upper() .. s:sub(2):lower() end)

-- Puts a chosen choice's text into its menu's set.
function Flow.Remember(set, text)
  if type(set) == "table" and not Flow.In(text, set) then set[#set + 1] = text end
end
)lua";

// The line that makes Flow, before its calls.
constexpr std::string_view kFlowDefinition = "\nFlow = {};\n";

// The name a start value is computed under, which Lua's messages begin with.
constexpr std::string_view kStartValueChunk = "start value";

// Gives Lua's message without the place it names ("start value:46: "),
// which is no line of Flow.lua.
std::string_view WithoutPlace(std::string_view message) {
  if (!message.starts_with(kStartValueChunk) || !message.substr(kStartValueChunk.size()).starts_with(':')) {
    return message;
  }
  std::size_t k = kStartValueChunk.size() + 1;
  while (k < message.size() && message[k] >= '0' && message[k] <= '9') ++k;
  return message.substr(k).starts_with(": ") ? message.substr(k + 2) : message;
}

// Gives the lines that make STORE, with persistent and Ren'Py's own names
// as a shipped game sees them (STORE.config = {developer = false, ...};).
std::string StoreTables() {
  std::string text = "STORE = {};\nSTORE.persistent = {};\n";
  std::string table;
  std::string_view open;
  for (const RenpyName& own : kRenpyNames) {
    const std::size_t dot = own.name.find('.');
    const std::string_view space = own.name.substr(0, dot);
    if (space != open) {
      if (!open.empty()) text += Concat({"STORE.", open, " = {", table, "};\n"});
      open = space;
      table.clear();
    }
    table += Concat({table.empty() ? "" : ", ", own.name.substr(dot + 1), " = ", own.lua});
  }
  if (!open.empty()) text += Concat({"STORE.", open, " = {", table, "};\n"});
  return text;
}

// Gives true when the Lua text of a value calls one of Flow's functions.
bool UsesFlow(std::string_view lua) { return lua.find("Flow.") != std::string_view::npos; }

}  // namespace

std::vector<StartValue> SettleStartValues(const std::vector<StartValue>& values) {
  std::vector<StartValue> settled;
  std::unordered_map<std::string, std::size_t> where;
  std::unordered_set<std::string_view> defaulted;
  for (const StartValue& value : values) {
    if (value.isDefault) defaulted.insert(value.variable);
  }
  // The values given at init first, a later one replacing an earlier one;
  // then the defaults, given when the game starts: the first one counts,
  // over any value given at init.
  for (const StartValue& value : values) {
    if (value.isDefault || defaulted.contains(value.variable)) continue;
    auto [found, isNew] = where.try_emplace(value.variable, settled.size());
    if (isNew) {
      settled.push_back(value);
    } else {
      settled[found->second] = value;
    }
  }
  for (const StartValue& value : values) {
    if (value.isDefault && where.try_emplace(value.variable, settled.size()).second) settled.push_back(value);
  }
  return settled;
}

std::string FormatFlowGlue(const std::vector<StartValue>& startValues) {
  std::string text(kFileHeader);
  text += "-- The game's variables, apart from the engine's names; an unknown field of\n";
  text += "-- persistent reads as nil (None), as in Ren'Py. Ren'Py's own names hold\n";
  text += "-- what a shipped game sees, unless the game gives them a value of its own.\n";
  text += StoreTables();
  bool flowDefined = false;
  for (const StartValue& value : startValues) {
    if (!flowDefined && UsesFlow(value.lua)) {
      text += kFlowDefinition;
      text += kFlowCalls;
      text += "\n-- The start values from here on use Flow's calls.\n";
      flowDefined = true;
    }
    text += value.variable + " = " + value.lua + ";\n";
  }
  if (!flowDefined) {
    text += kFlowDefinition;
    text += kFlowCalls;
  }
  return text;
}

FlowGlue MakeFlowGlue(const std::vector<StartValue>& startValues) {
  std::vector<std::string> assignments;
  assignments.reserve(startValues.size());
  for (const StartValue& value : startValues) assignments.push_back(value.variable + " = " + value.lua + ";");
  // Flow's calls are defined before every value: a value that comes before
  // them in the file uses none.
  const std::string prelude = Concat({StoreTables(), kFlowDefinition, kFlowCalls});
  const std::vector<std::string> errors = luaload::RunEachError(prelude, assignments, std::string(kStartValueChunk));
  FlowGlue glue;
  std::vector<StartValue> carried;
  for (std::size_t k = 0; k < startValues.size(); ++k) {
    const StartValue& value = startValues[k];
    if (errors[k].empty()) {
      carried.push_back(value);
      continue;
    }
    const std::string_view message = WithoutPlace(errors[k]);
    glue.warnings += WarningText(value.script, value.line,
                                 Concat({"not carried: the start value of '", value.name,
                                         "' (Lua cannot compute it: ", message, "); the variable starts as None"}));
  }
  glue.text = FormatFlowGlue(carried);
  return glue;
}

}  // namespace scriptfold
