-- Runs blockwalker's output.lua against stubs and calls every function of
-- every label in LABELS.
--
-- Usage: lua5.4 check_blockwalker.lua FILE
-- Every global that the file reads without defining it is a stub that
-- records its calls (the game's own functions: show_char, say, jump_out,
-- path_end and so on). Prints one line per fault and exits with status 1
-- when there is any.
local path = assert(arg[1], "usage: check_blockwalker.lua FILE")

local calls = {}
local stubs = {}
local env = setmetatable({}, {
  __index = function(_, name)
    if stubs[name] == nil then
      stubs[name] = function(...) calls[#calls + 1] = { name = name, args = table.pack(...) } end
    end
    return stubs[name]
  end,
})

local faults = 0
local function fault(text)
  print(path .. ": " .. text)
  faults = faults + 1
end

local file = assert(io.open(path, "rb"))
local source = file:read("a")
file:close()
local chunk, loadError = load(source, "@" .. path, "t", env)
if not chunk then
  fault("does not load: " .. loadError)
  os.exit(1)
end
local ok, runError = pcall(chunk)
if not ok then
  fault("raises an error while loading: " .. tostring(runError))
  os.exit(1)
end

local labels = rawget(env, "LABELS")
if type(labels) ~= "table" then
  fault("defines no LABELS table")
  os.exit(1)
end
-- Variables are declared as numbers before any label runs.
for name, value in pairs(env) do
  if name ~= "LABELS" and math.type(value) ~= "integer" then
    fault("global '" .. name .. "' is declared as " .. tostring(value) .. ", not as a number")
  end
end
for label, functions in pairs(labels) do
  if type(functions) ~= "table" then
    fault("LABELS[\"" .. tostring(label) .. "\"] is no table of functions")
  else
    for k, run in ipairs(functions) do
      if type(run) ~= "function" then
        fault("LABELS[\"" .. label .. "\"][" .. k .. "] is no function")
      else
        local done, err = pcall(run)
        if not done then fault("LABELS[\"" .. label .. "\"][" .. k .. "] raises: " .. tostring(err)) end
      end
    end
  end
end
os.exit(faults == 0 and 0 or 1)
