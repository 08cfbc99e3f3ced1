-- Finds the labels of a port made with scriptfold --renpy that the story
-- cannot reach from label start, reading the modules the label index names:
-- a label reaches the labels its entries jump, call or offer as choices, the
-- label a call returns to, and the next label of its module when its last
-- entry goes on. Ren'Py enters some labels itself (splashscreen, main_menu,
-- after_load, ...): they count as reached, and so does what they reach.
--
-- Usage: lua5.4 reach.lua OUTPUT_DIR [ACCEPT_FILE]
--   ACCEPT_FILE  labels a porter accepts as cut off, one a line ("#" starts
--                a comment); what only they reach is accepted too
-- Prints each label that is not reached, with its script and line, and
-- exits with status 1 when there is any.
package.path = arg[0]:match("^(.-)[^/]*$") .. "?.lua;" .. package.path
local orvane = require("orvane")

local dir = assert(arg[1], "usage: reach.lua OUTPUT_DIR [ACCEPT_FILE]")
local acceptFile = arg[2]
local ENTERED = { "start", "splashscreen", "before_main_menu", "main_menu", "after_load", "after_warp", "quit" }

local index, reason = orvane.RunFile(dir .. "/LabelIndex.lua")
if not index then
  print("LabelIndex.lua " .. reason)
  os.exit(1)
end

-- Gives the Lua string literals of `text` ("..." with escapes), as values.
local function Literals(text)
  local found = {}
  local at = 1
  while true do
    local open = text:find('"', at, true)
    if not open then return found end
    local k = open + 1
    while k <= #text and text:sub(k, k) ~= '"' do
      k = k + (text:sub(k, k) == "\\" and 2 or 1)
    end
    local chunk = load("return " .. text:sub(open, k), "literal", "t", {})
    local ok, value = pcall(chunk or function() end)
    if ok and value then found[#found + 1] = value end
    at = k + 1
  end
end

-- Gives true when the entry's code leaves its place whatever happens.
local function Leaves(code)
  local body = code:match("function%(%)%s*(.*)$") or code
  return body:find("^jump_out%(") or body:find("^Flow%.Return%(") or body:find("^path_end%(")
    or body:find("MakeDecision%(") or body:find("; else jump_out%(")
end

local ways = {}      -- label -> labels it reaches
local order = {}     -- every label, module by module, in position order
local places = {}    -- label -> "script:line"
local known = {}
local modules, seen = {}, {}
for _, assignment in ipairs(index.labelIndex) do
  known[assignment.key] = true
  if not seen[assignment.value] then
    seen[assignment.value] = true
    modules[#modules + 1] = assignment.value
  end
end

local function ReadModule(name)
  local engine, why = orvane.RunFile(dir .. "/" .. name, { glue = dir .. "/Flow.lua" })
  if not engine then return print(name .. " " .. why) end
  local env, lines = engine.env, orvane.Lines(engine.source)
  local script = rawget(env, "ACTIVE_SCRIPT") or {}
  local entryLines, entryScript = rawget(env, "ENTRY_LINES"), rawget(env, "ENTRY_SCRIPT")
  local labels = {}
  for _, assignment in ipairs(engine.labelPositions) do labels[#labels + 1] = assignment end
  table.sort(labels, function(a, b) return a.value < b.value end)
  for k, label in ipairs(labels) do
    local name_ = label.key
    order[#order + 1] = name_
    places[name_] = entryLines and entryScript .. ":" .. tostring(entryLines[label.value])
      or name .. ": entry " .. label.value
    local to = {}
    local last = labels[k + 1] and labels[k + 1].value - 1 or #script
    local leaves = false
    for position = label.value, last do
      local entry = script[position]
      local code = entry and entry.run and lines[debug.getinfo(entry.run, "S").linedefined] or ""
      if code:find("jump_out%(") or code:find("Flow%.Call%(") or code:find("MakeDecision%(") then
        for _, value in ipairs(Literals(code)) do
          if known[value] then to[#to + 1] = value end
        end
      end
      leaves = Leaves(code)
    end
    if labels[k + 1] and not leaves then to[#to + 1] = labels[k + 1].key end
    ways[name_] = to
  end
end
for _, name in ipairs(modules) do ReadModule(name) end

local function Reach(starts, reached)
  local pending = {}
  for _, label in ipairs(starts) do
    if not reached[label] then
      reached[label] = true
      pending[#pending + 1] = label
    end
  end
  while #pending > 0 do
    local label = table.remove(pending)
    for _, to in ipairs(ways[label] or {}) do
      if not reached[to] then
        reached[to] = true
        pending[#pending + 1] = to
      end
    end
  end
  return reached
end

local reached = Reach(ENTERED, {})
local accepted = {}
if acceptFile then
  local file = io.open(acceptFile, "rb")
  if file then
    for line in file:lines() do
      local label = line:gsub("#.*$", ""):match("^%s*(.-)%s*$")
      if label ~= "" then
        accepted[#accepted + 1] = label
        if not ways[label] then print("note: " .. acceptFile .. " names '" .. label .. "', which is no label of the port") end
      end
    end
    file:close()
  end
end
local acceptedReach = Reach(accepted, {})

-- Block labels ("label/kind@line") belong to the label they stand under.
local total, cut, acceptedCount = 0, 0, 0
for _, label in ipairs(order) do
  if not label:find("/", 1, true) then
    total = total + 1
    if not reached[label] then
      if acceptedReach[label] then
        acceptedCount = acceptedCount + 1
      else
        cut = cut + 1
        print(places[label] .. ": label '" .. label .. "' cannot be reached from start")
      end
    end
  end
end
print(string.format("%d of %d labels reached from start%s", total - cut - acceptedCount, total,
  acceptedCount > 0 and ", " .. acceptedCount .. " accepted as cut off" or ""))
os.exit(cut == 0 and 0 or 1)
