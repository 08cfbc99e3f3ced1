-- Plays a game ported with scriptfold --renpy in the engine stand-in, as the
-- engine would: loads the label index, Flow.lua and the modules, starts at
-- label start, steps through the entries, answers each decision from the
-- given choice numbers, and follows jump_out, path_end and the call stack.
--
-- Usage: lua5.4 player.lua [--stage] [--storyboard FILE OPTION...] OUTPUT_DIR [CHOICE]...
--   --stage     also print what the entries before each line did on the stage,
--               in brackets on a line of their own: [scene NAME], [show TAG
--               EXPRESSION at POSITION], [hide TAG], [music NAME], [sound NAME]
--   --storyboard  also write the path as an HTML page of one frame per line
--               shown (storyboard.lua names its options)
--   OUTPUT_DIR  the folder with LabelIndex.lua, Flow.lua and the modules
--   CHOICE      1-based numbers of the choices to take, among those shown
-- Prints one line per line shown: "SPEAKER: TEXT" for dialogue, "TEXT" for
-- narration, the question of a decision the same way and "> CHOICE" for the
-- choice taken; "(end)" when the path ends, "(menu: A | B)" when a decision
-- comes after the last given choice. Exits with status 1 on a fault.
package.path = arg[0]:match("^(.-)[^/]*$") .. "?.lua;" .. package.path
local orvane = require("orvane")
local storyboard = require("storyboard")

local first = 1
local withStage = arg[1] == "--stage"
if withStage then first = 2 end
local board
board, first = storyboard.FromArgs(arg, first)
if arg[first] == "--stage" then
  withStage = true
  first = first + 1
end
local dir = assert(arg[first], "usage: player.lua [--stage] [--storyboard FILE OPTION...] OUTPUT_DIR [CHOICE]...")
local choices = {}
for k = first + 1, #arg do choices[#choices + 1] = assert(math.tointeger(tonumber(arg[k])), "a choice is a number") end

local engine = orvane.NewEngine()
local env = engine.env

-- Writes the storyboard, when one is asked for, as far as the path went.
local function writeBoard()
  if not board then return end
  local ok, reason = storyboard.Write(board)
  if not ok then
    io.stderr:write("cannot write the storyboard: " .. tostring(reason) .. "\n")
    os.exit(1)
  end
  print("(storyboard of " .. board.frames .. " frame(s): " .. board.file .. ")")
end

local function fail(text)
  io.stderr:write(dir .. ": " .. text .. "\n")
  writeBoard()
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

-- A call or a return of the story, for the storyboard's note between frames.
local flowNote
local flow = rawget(env, "Flow")
if board and type(flow) == "table" and flow.Call and flow.Return then
  local call, back = flow.Call, flow.Return
  flow.Call = function(label, ...)
    flowNote = "call " .. tostring(label)
    return call(label, ...)
  end
  flow.Return = function(...)
    flowNote = "return"
    return back(...)
  end
end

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
-- Prints the stage changes since the last line shown, when asked for them,
-- and hands them to the storyboard.
local function showStage()
  local items = {}
  for k = seenCalls + 1, #engine.calls do
    local call = engine.calls[k]
    local words = stageWords[call.name]
    if words then items[#items + 1] = "[" .. words(call.args) .. "]" end
    if board then storyboard.Stage(board, call) end
  end
  seenCalls = #engine.calls
  if withStage and #items > 0 then print(table.concat(items, " ")) end
end

-- The line as printed: dialogue carries its quotation marks, and the line
-- shows what is inside them.
local function shownLine(speaker, text)
  if speaker == "" then return text end
  return speaker .. ": " .. (text:match('^"(.*)"$') or text)
end

-- The script and line of the entry at `position`, as "SCRIPT:LINE", or "".
local function place()
  return (orvane.EntryPlace(env, position):gsub(": $", ""))
end

local function show(speaker, text)
  showStage()
  local line = shownLine(speaker, text)
  print(line)
  if board then storyboard.Line(board, speaker, text, line, place()) end
end

local nextChoice = 1
local function decide(decision, targets)
  showStage()
  local question = decision.question ~= "" and shownLine(decision.speaker, decision.question) or ""
  if question ~= "" then print(question) end
  local shown = decision.choices
  if #targets ~= shown.n then fail("a decision of " .. shown.n .. " choices has " .. #targets .. " targets") end
  local k = choices[nextChoice]
  if k ~= nil and (k < 1 or k > shown.n) then
    fail("choice " .. k .. " is past the " .. shown.n .. " choice(s) offered: " .. table.concat(shown, " | ", 1, shown.n))
  end
  if board then storyboard.Decision(board, decision, question, k, place()) end
  if k == nil then
    print("(menu: " .. table.concat(shown, " | ", 1, shown.n) .. ")")
    writeBoard()
    os.exit(0)
  end
  nextChoice = nextChoice + 1
  print("> " .. shown[k])
  goTo(targets[k])
end

-- Hands the storyboard the script line of the entry at `position`, and the
-- line of the entry before it when the story stepped on from there.
local stepped = {}
local function markEntry()
  if not board then return end
  local lines, script = rawget(env, "ENTRY_LINES"), rawget(env, "ENTRY_SCRIPT")
  if type(lines) ~= "table" or type(script) ~= "string" then return end
  local since = (stepped.module == module and stepped.position == position - 1) and lines[stepped.position] or nil
  storyboard.Entry(board, script, tonumber(lines[position]), tonumber(since))
  stepped.module, stepped.position = module, position
end

goTo("start")
for _ = 1, 1000000 do
  local entry = env.ACTIVE_SCRIPT[position]
  if entry == nil then fail(module .. " has no entry " .. position .. ": the story ran off its end") end
  markEntry()
  if entry.run == nil then
    show(entry.speaker, entry.text)
    position = position + 1
  else
    move, flowNote = nil, nil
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
      if board and (flowNote or not move.label:find("/", 1, true)) then
        storyboard.Note(board, flowNote or "jump " .. move.label)
      end
      goTo(move.label)
    elseif kind == "decision" then
      decide(move.decision, move.targets)
    else
      showStage()
      print("(end)")
      if board then storyboard.Note(board, "(end)") end
      if nextChoice <= #choices then
        fail("the path ended with " .. (#choices - nextChoice + 1) .. " choice(s) left over: " ..
          table.concat(choices, " ", nextChoice))
      end
      writeBoard()
      os.exit(0)
    end
  end
end
fail("the story does not end after a million steps")
