-- Plays a game ported with scriptfold --renpy in the engine stand-in, as the
-- engine would: loads the label index, Flow.lua and the modules, starts at
-- label start, steps through the entries, answers each decision from the
-- given choice numbers, and follows jump_out, path_end and the call stack.
--
-- Usage: lua5.4 player.lua [--stage] OUTPUT_DIR [CHOICE]...
--   --stage     also print what the entries before each line did on the stage,
--               in brackets on a line of their own: [scene NAME], [show TAG
--               EXPRESSION at POSITION], [hide TAG], [music NAME], [sound NAME]
--   OUTPUT_DIR  the folder with LabelIndex.lua, Flow.lua and the modules
--   CHOICE      1-based numbers of the choices to take, among those shown
-- Prints one line per line shown: "SPEAKER: TEXT" for dialogue, "TEXT" for
-- narration, the question of a decision the same way and "> CHOICE" for the
-- choice taken; "(end)" when the path ends, "(menu: A | B)" when a decision
-- comes after the last given choice. Exits with status 1 on a fault.
package.path = arg[0]:match("^(.-)[^/]*$") .. "?.lua;" .. package.path
local orvane = require("orvane")

local first = 1
local withStage = arg[1] == "--stage"
if withStage then first = 2 end
local dir = assert(arg[first], "usage: player.lua [--stage] OUTPUT_DIR [CHOICE]...")
local choices = {}
for k = first + 1, #arg do choices[#choices + 1] = assert(math.tointeger(tonumber(arg[k])), "a choice is a number") end

local engine = orvane.NewEngine()
local env = engine.env

local function fail(text)
  io.stderr:write(dir .. ": " .. text .. "\n")
  os.exit(1)
end

local function run(file)
  local handle = io.open(dir .. "/" .. file, "rb")
  if not handle then fail("cannot open " .. file) end
  local source = handle:read("a")
  handle:close()
  local chunk, loadError = load(source, "@" .. file, "t", env)
  if not chunk then fail(file .. " does not load: " .. loadError) end
  local ok, runError = pcall(chunk)
  if not ok then fail(file .. " raises an error: " .. tostring(runError)) end
end

-- What the entry being run asked the engine to do next.
local move
env.Orvane.NextLine = function() move = move or { kind = "next" } end
env.jump_out = function(label) move = { kind = "jump", label = label } end
env.path_end = function() move = { kind = "end" } end
env.MakeDecision = function(decision, targets)
  move = { kind = "decision", decision = decision, targets = targets }
end

run("LabelIndex.lua")
run("Flow.lua")

local module, position
local function goTo(label)
  local file = env.LABELINDEX[label]
  if file == nil then fail("no module holds label '" .. tostring(label) .. "'") end
  if file ~= module then
    run(file)
    module = file
  end
  position = env.LABEL_POSITIONS[label]
  if position == nil then fail(file .. " has no position for label '" .. label .. "'") end
end

-- The engine calls that change the stage, as Ren'Py's statements would name them.
local stageWords = {
  ChangeBackground = function(args) return "scene " .. args[1] end,
  AddCharacterToActive = function(args) return "show " .. args[2] .. " " .. args[3] .. " at " .. args[1] end,
  ClearCharacter = function(args) return "hide " .. args[1] end,
  PlayTrack = function(args) return "music " .. args[1] end,
  ["Sound.play"] = function(args)
    local sound = args[1]
    if sound == nil then return "sound (not preloaded)" end
    return "sound " .. (sound.path:match("^app0:/sfx/(.*)%.ogg$") or sound.path)
  end,
}
local seenCalls = #engine.calls
-- Prints the stage changes since the last line shown, when asked for them.
local function showStage()
  if not withStage then return end
  local items = {}
  for k = seenCalls + 1, #engine.calls do
    local call = engine.calls[k]
    local words = stageWords[call.name]
    if words then items[#items + 1] = "[" .. words(call.args) .. "]" end
  end
  seenCalls = #engine.calls
  if #items > 0 then print(table.concat(items, " ")) end
end

local function show(speaker, text)
  showStage()
  if speaker == "" then
    print(text)
  else
    -- Dialogue carries its quotation marks; the line shows what is inside them.
    print(speaker .. ": " .. (text:match('^"(.*)"$') or text))
  end
end

local nextChoice = 1
local function decide(decision, targets)
  showStage()
  if decision.question ~= "" then show(decision.speaker, decision.question) end
  local shown = decision.choices
  if #targets ~= shown.n then fail("a decision of " .. shown.n .. " choices has " .. #targets .. " targets") end
  local k = choices[nextChoice]
  if k == nil then
    print("(menu: " .. table.concat(shown, " | ", 1, shown.n) .. ")")
    os.exit(0)
  end
  nextChoice = nextChoice + 1
  if k < 1 or k > shown.n then
    fail("choice " .. k .. " is past the " .. shown.n .. " choice(s) offered: " .. table.concat(shown, " | ", 1, shown.n))
  end
  print("> " .. shown[k])
  goTo(targets[k])
end

goTo("start")
for _ = 1, 1000000 do
  local entry = env.ACTIVE_SCRIPT[position]
  if entry == nil then fail(module .. " has no entry " .. position .. ": the story ran off its end") end
  if entry.run == nil then
    show(entry.speaker, entry.text)
    position = position + 1
  else
    move = nil
    local ok, runError = pcall(entry.run)
    if not ok then
      fail(orvane.EntryPlace(env, position) .. module .. " entry " .. position .. " raises an error: " ..
        orvane.Explain(runError))
    end
    -- An entry that asks for nothing (a label's) lets the story go on.
    local kind = move and move.kind or "next"
    if kind == "next" then
      position = position + 1
    elseif kind == "jump" then
      goTo(move.label)
    elseif kind == "decision" then
      decide(move.decision, move.targets)
    else
      showStage()
      print("(end)")
      if nextChoice <= #choices then
        fail("the path ended with " .. (#choices - nextChoice + 1) .. " choice(s) left over: " ..
          table.concat(choices, " ", nextChoice))
      end
      os.exit(0)
    end
  end
end
fail("the story does not end after a million steps")
