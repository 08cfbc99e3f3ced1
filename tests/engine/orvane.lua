-- A stand-in for the Orvane engine: the vocabulary that generated modules
-- use, each call checked for the argument types the engine expects and
-- recorded in order. A module runs in an environment of its own, made by
-- NewEngine, so one module's globals never leak into the next.
local orvane = {}

-- The files a module may load with dofile; the stand-in already defines
-- what they would.
local ENGINE_FILES = {
  ["app0:/LUA_CLASSES/Line.lua"] = true,
  ["app0:/Orvane_background.lua"] = true,
}

local function expect(condition, message, level)
  if not condition then error(message, (level or 1) + 2) end
end

local function expectString(value, what)
  expect(type(value) == "string", what .. " must be a string, got " .. type(value), 2)
end

-- Gives a table that records every assignment to it, in order, in `log`
-- (duplicate keys included), and reads like a plain table.
local function RecordingTable(log)
  local store = {}
  return setmetatable({}, {
    __index = store,
    __newindex = function(_, key, value)
      log[#log + 1] = { key = key, value = value }
      store[key] = value
    end,
    __pairs = function() return next, store, nil end,
  }), store
end

-- Gives a fresh engine: `env` is the global table a module runs in, and
-- the other fields are what the module did to the engine.
-- options.strict: uses of undeclared characters, expressions, backgrounds,
-- sound effects and tracks are recorded in `problems`.
function orvane.NewEngine(options)
  options = options or {}
  local engine = {
    calls = {},           -- every engine call: { name = ..., args = {...} }
    progress = {},        -- the values passed to UpdateLoadingProgress
    labelPositions = {},  -- every LABEL_POSITIONS assignment
    labelIndex = {},      -- every LABELINDEX assignment
    backgrounds = {},     -- names passed to LoadBackground
    problems = {},        -- strict-mode findings
    loadedFiles = {},
    targets = {},         -- every label the story was sent to (jump_out, decision targets)
  }
  local function record(name, ...)
    engine.calls[#engine.calls + 1] = { name = name, args = table.pack(...) }
  end
  local function problem(text)
    if options.strict then engine.problems[#engine.problems + 1] = text end
  end

  local env = {}
  local WHITE = { r = 255, g = 255, b = 255 }

  -- The engine runs modules with Lua's standard library at hand.
  for _, name in ipairs({ "type", "next", "pairs", "ipairs", "tostring", "tonumber", "select", "error",
                          "pcall", "math", "string", "table" }) do
    env[name] = _G[name]
  end
  env.print = function(...) record("print", ...) end
  env.dofile = function(path)
    expect(ENGINE_FILES[path], "dofile of an unknown file: " .. tostring(path))
    engine.loadedFiles[#engine.loadedFiles + 1] = path
  end
  env.NO_LOOP = 0
  -- Of Lua's standard library the modules use table.unpack alone: a
  -- decision of more choices than one call takes passes them through it.
  env.table = { unpack = table.unpack }

  env.Line = {
    new = function(speaker, colour, text, run, ...)
      expectString(speaker, "Line.new speaker")
      expect(colour == WHITE, "Line.new colour must be Orvane.WHITE_COLOUR")
      expectString(text, "Line.new text")
      expect(run == nil or type(run) == "function", "Line.new's fourth argument must be a function")
      expect(select("#", ...) == 0, "Line.new takes at most four arguments")
      return { speaker = speaker, text = text, run = run }
    end,
  }

  env.Character = {
    new = function(name, expressions)
      expectString(name, "Character.new name")
      expect(type(expressions) == "table", "Character.new expressions must be a table")
      local set = {}
      for i, expression in ipairs(expressions) do
        expectString(expression, "expression " .. i)
        set[expression] = true
      end
      record("Character.new", name, expressions)
      return { name = name, expressions = set }
    end,
  }

  env.Sound = {
    openOgg = function(path)
      expectString(path, "Sound.openOgg path")
      expect(path:sub(1, 6) == "app0:/", "Sound.openOgg path outside app0:/: " .. path)
      record("Sound.openOgg", path)
      return { path = path }
    end,
    play = function(sound, loop)
      expect(loop == env.NO_LOOP, "Sound.play without NO_LOOP")
      if sound == nil then problem("a sound effect that was not preloaded is played") end
      expect(sound == nil or type(sound) == "table", "Sound.play of something that is no sound")
      record("Sound.play", sound)
    end,
  }

  env.LoadBackground = function(name)
    expectString(name, "LoadBackground name")
    engine.backgrounds[name] = true
    record("LoadBackground", name)
  end
  env.ChangeBackground = function(name)
    expectString(name, "ChangeBackground name")
    if not engine.backgrounds[name] then problem("background '" .. name .. "' was not preloaded") end
    record("ChangeBackground", name)
  end
  env.UpdateLoadingProgress = function(percent)
    expect(math.type(percent) == "integer", "UpdateLoadingProgress takes a whole number")
    engine.progress[#engine.progress + 1] = percent
  end

  env.Decision = {
    new = function(speaker, question, ...)
      expectString(speaker, "Decision.new speaker")
      expectString(question, "Decision.new question")
      local choices = table.pack(...)
      for i = 1, choices.n do expectString(choices[i], "Decision.new choice " .. i) end
      return { speaker = speaker, question = question, choices = choices }
    end,
  }
  -- A decision may name, for each choice, the label where the story goes on.
  env.MakeDecision = function(decision, targets)
    expect(type(decision) == "table" and decision.choices, "MakeDecision takes a Decision")
    if targets ~= nil then
      expect(type(targets) == "table" and #targets == decision.choices.n,
        "MakeDecision's targets must name one label per choice")
      for i = 1, #targets do
        expectString(targets[i], "MakeDecision target " .. i)
        engine.targets[#engine.targets + 1] = targets[i]
      end
    end
    record("MakeDecision", decision, targets)
  end

  -- The flow calls of the engine that ported Ren'Py games rely on.
  env.jump_out = function(label)
    expectString(label, "jump_out label")
    engine.targets[#engine.targets + 1] = label
    record("jump_out", label)
  end
  env.path_end = function(...)
    expect(select("#", ...) == 0, "path_end takes no arguments")
    record("path_end")
  end

  -- A declaration lists an expression without its colons and "_ss"
  -- markers, which the entries keep.
  local function checkCharacter(name, expression)
    local character = rawget(env.Orvane.CHARACTERS, name)
    local declared = expression and expression:gsub(":", ""):gsub("_ss", "")
    if not character then
      problem("character '" .. name .. "' was not declared")
    elseif expression and not character.expressions[declared] then
      problem("character '" .. name .. "' has no expression '" .. expression .. "'")
    end
  end

  env.Orvane = {
    WHITE_COLOUR = WHITE,
    CHARACTERS = {},
    NVL_DISPLAY = 0,
    NextLine = function(...)
      expect(select("#", ...) == 0, "Orvane.NextLine takes no arguments")
      record("NextLine")
    end,
    PlayTrack = function(name)
      expectString(name, "Orvane.PlayTrack name")
      if rawget(env, "LOADEDMUSIC") == nil or env.LOADEDMUSIC[name] == nil then
        problem("track '" .. name .. "' was not preloaded")
      end
      record("PlayTrack", name)
    end,
    ClearCharacter = function(name)
      expectString(name, "Orvane.ClearCharacter name")
      checkCharacter(name, nil)
      record("ClearCharacter", name)
    end,
    AddCharacterToActive = function(position, name, expression, transition, done, delay)
      expectString(position, "AddCharacterToActive position")
      expectString(name, "AddCharacterToActive name")
      expectString(expression, "AddCharacterToActive expression")
      if transition ~= nil then
        expectString(transition, "AddCharacterToActive transition")
        expect(type(done) == "function", "AddCharacterToActive with a transition needs a function")
        expect(type(delay) == "number", "AddCharacterToActive with a transition needs a delay")
      end
      checkCharacter(name, expression)
      record("AddCharacterToActive", position, name, expression, transition)
      if done then done() end
    end,
  }

  -- The tables a module or the label index builds are replaced, as they are
  -- assigned, by recording ones.
  setmetatable(env, {
    __newindex = function(t, key, value)
      if key == "LABEL_POSITIONS" and type(value) == "table" and next(value) == nil then
        value = RecordingTable(engine.labelPositions)
      elseif key == "LABELINDEX" and type(value) == "table" and next(value) == nil then
        value = RecordingTable(engine.labelIndex)
      end
      rawset(t, key, value)
    end,
  })

  engine.env = env
  return engine
end

-- Gives the source of the file at `path` run in `engine`, or nil and the
-- reason when the file does not load or raises an error.
local function Run(engine, path)
  local file = io.open(path, "rb")
  if not file then return nil, "cannot open " .. path end
  local source = file:read("a")
  file:close()
  local chunk, loadError = load(source, "@" .. path, "t", engine.env)
  if not chunk then return nil, "does not load: " .. loadError end
  local ok, runError = pcall(chunk)
  if not ok then return nil, "raises an error while loading: " .. tostring(runError) end
  return source
end

-- Gives the engine after running the Lua file at `path` in it, or nil and
-- the reason when the file does not load or raises an error.
-- options.glue: the path of a Flow.lua to run first, as the engine would.
function orvane.RunFile(path, options)
  local engine = orvane.NewEngine(options)
  if options and options.glue then
    local glue, reason = Run(engine, options.glue)
    if not glue then return nil, "with " .. options.glue .. ": " .. reason end
  end
  local source, reason = Run(engine, path)
  if not source then return nil, reason end
  engine.source = source
  return engine
end

-- What a Lua error of an entry most likely means in the game's words.
local MEANINGS = {
  { "perform arithmetic on a nil value", "the variable has no `default`: give it one (default NAME = VALUE)" },
  { "concatenate a nil value", "the variable has no `default`: give it one (default NAME = VALUE)" },
  { "compare .*nil", "the variable has no `default`: give it one (default NAME = VALUE)" },
  { "index a nil value", "the variable has no `default`, or is no object the port knows: give it one" },
  { "call a nil value", "the port has no such function (a Python function of the game or one of Ren'Py's)" },
  { "perform arithmetic on a", "a value of another kind than the statement expects (a text for a number?)" },
}

-- Gives the place of entry `position` of the module last run in `env`, as
-- "SCRIPT:LINE: " (a module made with --renpy keeps its entries' lines), or "".
function orvane.EntryPlace(env, position)
  local lines, script = rawget(env, "ENTRY_LINES"), rawget(env, "ENTRY_SCRIPT")
  if type(lines) ~= "table" or type(script) ~= "string" or lines[position] == nil then return "" end
  return script .. ":" .. tostring(lines[position]) .. ": "
end

-- Gives `err` followed by what it most likely means, naming the game's
-- variable where Lua names it ("(field 'visited')").
function orvane.Explain(err)
  local text = tostring(err)
  for _, meaning in ipairs(MEANINGS) do
    if text:find(meaning[1]) then
      local name = text:match("%(field '([^']+)'%)")
      return text .. " (" .. (name and "'" .. name .. "': " or "") .. meaning[2] .. ")"
    end
  end
  return text
end

-- Gives the lines of `text`, split at CR LF or LF.
function orvane.Lines(text)
  local lines = {}
  for line in (text .. "\n"):gmatch("(.-)\r?\n") do lines[#lines + 1] = line end
  return lines
end

return orvane
