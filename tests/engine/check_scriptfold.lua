-- Runs scriptfold's generated files in the engine stand-in and checks what
-- the engine relies on.
--
-- Usage: lua5.4 check_scriptfold.lua [--assets] [--files FOLDER] [--refuse MODULE]... DIR FILE...
--   FILE      a module, LabelIndex.lua or Flow.lua in DIR; with Flow.lua,
--             every module runs after it, and every label the story is
--             sent to must be in the label index
--   --assets  every character, expression, background, sound effect and
--             track an entry uses must have been declared or preloaded
--   --files   every track and sound a module opens is an Ogg Vorbis file
--             under FOLDER (the engine's folder scriptfold --assets writes),
--             every background it preloads or changes to is
--             backgrounds/NAME.png or .jpg there, and every expression it
--             declares characters/TAG/EXPRESSION.png or .jpg
--   --refuse  MODULE is known not to load: check that Lua refuses it
--   --missing LABEL is known to be missing: scriptfold warned that the story
--             is sent there, and no script defines it
-- Prints one line per fault and exits with status 1 when there is any.
package.path = arg[0]:match("^(.-)[^/]*$") .. "?.lua;" .. package.path
local orvane = require("orvane")

local strict = false
local files = nil
local refused = {}
local missing = {}
local args = {}
local i = 1
while i <= #arg do
  if arg[i] == "--assets" then
    strict = true
  elseif arg[i] == "--files" then
    i = i + 1
    files = arg[i]
  elseif arg[i] == "--refuse" then
    i = i + 1
    refused[arg[i]] = true
  elseif arg[i] == "--missing" then
    i = i + 1
    missing[arg[i]] = true
  else
    args[#args + 1] = arg[i]
  end
  i = i + 1
end
local dir = table.remove(args, 1)
assert(dir and #args > 0, "usage: check_scriptfold.lua [--assets] [--refuse MODULE]... DIR FILE...")

local faults = 0
local function fault(file, text)
  print(file .. ": " .. text)
  faults = faults + 1
end

-- Gives true when the file at `path` begins as Ogg Vorbis does: an Ogg page
-- whose first packet is Vorbis's identification header.
local function IsOggVorbis(path)
  local file = io.open(path, "rb")
  if not file then return false end
  local head = file:read(64) or ""
  file:close()
  return head:sub(1, 4) == "OggS" and head:sub(29, 35) == "\1vorbis"
end

local function IsPicture(stem)
  for _, extension in ipairs({ ".png", ".jpg" }) do
    local file = io.open(stem .. extension, "rb")
    if file then
      file:close()
      return true
    end
  end
  return false
end

-- Checks that the engine's folder holds every asset the module used.
local function CheckFiles(name, engine)
  for _, call in ipairs(engine.calls) do
    local args = call.args
    if call.name == "Sound.openOgg" and not IsOggVorbis(files .. "/" .. args[1]:sub(7)) then
      fault(name, files .. "/" .. args[1]:sub(7) .. " is missing or no Ogg Vorbis file")
    elseif (call.name == "LoadBackground" or call.name == "ChangeBackground")
        and not IsPicture(files .. "/backgrounds/" .. args[1]) then
      fault(name, files .. "/backgrounds/" .. args[1] .. ".png (or .jpg) is missing")
    elseif call.name == "Character.new" then
      for _, expression in ipairs(args[2]) do
        local stem = files .. "/characters/" .. args[1] .. "/" .. expression
        if not IsPicture(stem) then fault(name, stem .. ".png (or .jpg) is missing") end
      end
    end
  end
end

-- The label positions of every module that loaded, by module name.
local modulesLabels = {}

-- The labels that the modules' entries sent the story to, and from where.
local targets = {}
local glue = nil

local function CheckModule(name)
  local path = dir .. "/" .. name
  local engine, reason = orvane.RunFile(path, { strict = strict, glue = glue })
  if refused[name] then
    if engine then fault(name, "was expected not to load (scriptfold warned so) but loads") end
    return
  end
  if not engine then return fault(name, reason) end
  local env = engine.env
  local lines = orvane.Lines(engine.source)

  if rawget(env.Orvane, "CURRENTSCRIPTNAME") ~= name then
    fault(name, "Orvane.CURRENTSCRIPTNAME is " .. tostring(env.Orvane.CURRENTSCRIPTNAME))
  end
  local script = rawget(env, "ACTIVE_SCRIPT")
  if type(script) ~= "table" then return fault(name, "defines no ACTIVE_SCRIPT table") end
  local count = 0
  for _ in pairs(script) do count = count + 1 end
  if count ~= #script then fault(name, "ACTIVE_SCRIPT is not a sequence") end
  if rawget(env, "SIZE_OF_ACTIVE_SCRIPT") ~= #script then
    fault(name, "SIZE_OF_ACTIVE_SCRIPT is " .. tostring(rawget(env, "SIZE_OF_ACTIVE_SCRIPT")) ..
      " for " .. #script .. " entries")
  end

  -- Each label position names the entry whose function marks that label,
  -- in a long comment of any level ("--[[ name ]]", "--[=[ name ]=]", ...).
  local function MarksLabel(line, label)
    for level in line:gmatch("%-%-%[(=*)%[ ") do
      if line:find("--[" .. level .. "[ " .. label .. " ]" .. level .. "]", 1, true) then return true end
    end
    return false
  end
  local labels = {}
  for _, assignment in ipairs(engine.labelPositions) do
    local label, position = assignment.key, assignment.value
    labels[label] = true
    local entry = math.type(position) == "integer" and script[position]
    local where = entry and entry.run and debug.getinfo(entry.run, "S").linedefined
    if not where then
      fault(name, "LABEL_POSITIONS[\"" .. label .. "\"] = " .. tostring(position) .. " is no entry with a function")
    elseif not MarksLabel(lines[where], label) then
      fault(name, "LABEL_POSITIONS[\"" .. label .. "\"] = " .. position .. " points at: " .. lines[where])
    end
  end
  modulesLabels[name] = labels

  -- Loading progress only goes up and ends at 100.
  local progress = engine.progress
  if #progress == 0 or progress[#progress] ~= 100 then fault(name, "loading progress does not end at 100") end
  for k = 2, #progress do
    if progress[k] < progress[k - 1] then
      fault(name, "loading progress goes down from " .. progress[k - 1] .. " to " .. progress[k])
    end
  end
  for _, percent in ipairs(progress) do
    if percent < 0 or percent > 100 then fault(name, "loading progress " .. percent .. " out of range") end
  end

  -- The engine steps through the script and calls each entry's function.
  for k, entry in ipairs(script) do
    if entry.run then
      local ok, err = pcall(entry.run)
      if not ok then fault(orvane.EntryPlace(env, k) .. name, "entry " .. k .. " raises: " .. orvane.Explain(err)) end
    end
  end
  for _, text in ipairs(engine.problems) do fault(name, text) end
  if files then CheckFiles(name, engine) end
  for _, label in ipairs(engine.targets) do targets[#targets + 1] = { label = label, module = name } end
end

local function CheckGlue(name)
  local engine, reason = orvane.RunFile(dir .. "/" .. name)
  if not engine then return fault(name, reason) end
  if type(rawget(engine.env, "Flow")) ~= "table" then fault(name, "defines no Flow table") end
  if type(rawget(engine.env, "STORE")) ~= "table" then fault(name, "defines no STORE table") end
end

local function CheckLabelIndex(name)
  local engine, reason = orvane.RunFile(dir .. "/" .. name)
  if not engine then return fault(name, reason) end
  if type(rawget(engine.env, "LABELINDEX")) ~= "table" then return fault(name, "defines no LABELINDEX table") end
  local indexed = {}
  for _, assignment in ipairs(engine.labelIndex) do
    local label, module = assignment.key, assignment.value
    indexed[label] = true
    local labels = modulesLabels[module]
    if not labels then
      fault(name, "label '" .. label .. "' is indexed in " .. tostring(module) .. ", which was not checked")
    elseif not labels[label] then
      fault(name, "label '" .. label .. "' is indexed in " .. module .. ", which does not define it")
    end
  end
  if glue then
    for _, target in ipairs(targets) do
      if not indexed[target.label] and not missing[target.label] then
        fault(target.module, "sends the story to label '" .. target.label .. "', which the label index lacks")
      end
    end
  end
end

local index = nil
for _, name in ipairs(args) do
  if name == "Flow.lua" then
    glue = dir .. "/" .. name
    CheckGlue(name)
  end
end
for _, name in ipairs(args) do
  if name == "LabelIndex.lua" then
    index = name
  elseif name ~= "Flow.lua" then
    CheckModule(name)
  end
end
if index then CheckLabelIndex(index) end
os.exit(faults == 0 and 0 or 1)
