-- The storyboard of one played path: player.lua hands it the lines, the
-- decisions, the stage calls and the entries it steps through, and it writes
-- one HTML page with a frame per line shown, drawn at the game's size with
-- the background and characters of the engine's stage at that line.
--
-- Options (after --storyboard FILE, before OUTPUT_DIR):
--   --pictures DIR HREF LAYOUT  where the pictures are: DIR as read from here,
--       HREF as linked from the page; LAYOUT "engine" (backgrounds/NAME.EXT,
--       characters/TAG/EXPRESSION.EXT) or "game" (Ren'Py's images/ folder)
--   --embed            the pictures are put into the page as data: addresses
--   --warnings FILE    scriptfold's warnings ("path:line: warning: text")
--   --size W H         the game's screen size (1920 by 1080 when not given)
--   --title TEXT       the page's title
local storyboard = {}

local PICTURE_TYPES = { png = "image/png", jpg = "image/jpeg", jpeg = "image/jpeg", webp = "image/webp" }

-- Where Ren'Py's named positions put a picture: xalign, yalign; offscreen
-- ones are drawn at the edge they leave by.
local POSITIONS = {
  left = { 0, 1 }, right = { 1, 1 }, center = { 0.5, 1 }, default = { 0.5, 1 },
  truecenter = { 0.5, 0.5 }, topleft = { 0, 0 }, top = { 0.5, 0 }, topright = { 1, 0 },
  offscreenleft = { 0, 1, edge = true }, offscreenright = { 1, 1, edge = true },
}

-- Gives `text` fit to stand in HTML text and in a quoted attribute.
function storyboard.Escape(text)
  return (tostring(text):gsub("[&<>\"']", {
    ["&"] = "&amp;", ["<"] = "&lt;", [">"] = "&gt;", ['"'] = "&quot;", ["'"] = "&#39;",
  }))
end
local esc = storyboard.Escape

-- Gives a relative path as a URL path: every byte but the unreserved ones
-- and "/" percent-encoded.
local function UrlPath(path)
  return (path:gsub("[^%w%-%._~/]", function(c) return string.format("%%%02X", c:byte()) end))
end

local B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
local function Base64(data)
  local out = {}
  for i = 1, #data, 3 do
    local a, b, c = data:byte(i, i + 2)
    local n = (a << 16) | ((b or 0) << 8) | (c or 0)
    local chars = {}
    for k = 1, 4 do
      local index = (n >> (6 * (4 - k))) & 63
      chars[k] = B64:sub(index + 1, index + 1)
    end
    if c == nil then chars[4] = "=" end
    if b == nil then chars[3] = "=" end
    out[#out + 1] = table.concat(chars)
  end
  return table.concat(out)
end

local function ShellQuote(text)
  return "'" .. text:gsub("'", "'\\''") .. "'"
end

-- Gives the pictures under `dir` by the name they are looked up by: in the
-- engine's layout their lower-case path without extension, in the game's
-- their lower-case file name without extension (Ren'Py finds an image at
-- any depth of images/).
local function PictureIndex(dir, layout)
  local index = {}
  local list = io.popen("find " .. ShellQuote(dir) .. " -type f -printf '%P\\n' 2>/dev/null")
  if not list then return index end
  for path in list:lines() do
    local base, ext = path:match("^(.*)%.([^./]+)$")
    if base and PICTURE_TYPES[ext:lower()] then
      local key = (layout == "engine" and base or base:match("[^/]*$")):lower()
      if index[key] == nil or path < index[key] then index[key] = path end
    end
  end
  list:close()
  return index
end

local function ReadWarnings(file)
  local warnings = {}
  local handle = file and io.open(file, "rb")
  if not handle then return warnings end
  for line in handle:lines() do
    local script, number = line:match("^(.-):(%d+): warning: ")
    if script then
      local key = script .. ":" .. number
      warnings[key] = warnings[key] or {}
      table.insert(warnings[key], (line:gsub("\r$", "")))
    end
  end
  handle:close()
  return warnings
end

-- Reads the storyboard's options from arg[first] on; gives the board (nil
-- without --storyboard) and the index of the first argument left.
function storyboard.FromArgs(arg, first)
  if arg[first] ~= "--storyboard" then return nil, first end
  local board = {
    file = assert(arg[first + 1], "--storyboard needs a file"),
    width = 1920, height = 1080, title = "Storyboard", pictures = {}, warningFile = nil,
    items = {}, background = nil, characters = {}, music = {}, sounds = {}, lost = {},
    placesLost = {}, frames = 0, embedded = {}, embeddedData = {},
  }
  local k = first + 2
  while true do
    local option = arg[k]
    if option == "--pictures" then
      board.pictures = { dir = arg[k + 1], href = arg[k + 2], layout = arg[k + 3] }
      k = k + 4
    elseif option == "--embed" then
      board.embed = true
      k = k + 1
    elseif option == "--warnings" then
      board.warningFile = arg[k + 1]
      k = k + 2
    elseif option == "--size" then
      board.width, board.height = tonumber(arg[k + 1]), tonumber(arg[k + 2])
      k = k + 3
    elseif option == "--title" then
      board.title = arg[k + 1]
      k = k + 2
    else
      break
    end
  end
  board.index = board.pictures.dir and PictureIndex(board.pictures.dir, board.pictures.layout) or {}
  board.warnings = ReadWarnings(board.warningFile)
  return board, k
end

-- What one engine call does to the stage that the next frame shows.
local STAGE_CALLS = {
  ChangeBackground = function(board, args) board.background = args[1] end,
  AddCharacterToActive = function(board, args)
    local characters = board.characters
    for k = #characters, 1, -1 do
      if characters[k].tag == args[2] then table.remove(characters, k) end
    end
    characters[#characters + 1] = { position = args[1], tag = args[2], expression = args[3] }
  end,
  ClearCharacter = function(board, args)
    local characters = board.characters
    for k = #characters, 1, -1 do
      if characters[k].tag == args[1] then table.remove(characters, k) end
    end
  end,
  PlayTrack = function(board, args) board.music[#board.music + 1] = args[1] end,
  ["Sound.play"] = function(board, args)
    local sound = args[1]
    local name = sound and (sound.path:match("^app0:/sfx/(.*)%.ogg$") or sound.path) or "(not preloaded)"
    board.sounds[#board.sounds + 1] = name
  end,
}

-- One engine call made before the next frame: what it changes on the stage.
function storyboard.Stage(board, call)
  local apply = STAGE_CALLS[call.name]
  if apply then apply(board, call.args) end
end

-- An entry the player steps on, made from SCRIPT's line LINE (nil when the
-- module keeps no lines): the warnings of the lines from the one after
-- `since` up to LINE go to the next frame.
function storyboard.Entry(board, script, line, since)
  if not script or not line then return end
  local from = (since and since < line) and since + 1 or line
  for number = from, line do
    local key = script .. ":" .. number
    local found = board.warnings[key]
    if found and not board.placesLost[key] then
      board.placesLost[key] = true
      for _, text in ipairs(found) do board.lost[#board.lost + 1] = text end
    end
  end
end

function storyboard.Note(board, text)
  board.items[#board.items + 1] = '<p class="note">' .. esc(text) .. "</p>"
end

-- The relative path of the picture of a background or a character, or nil.
local function FindPicture(board, kind, name, expression)
  local engine = board.pictures.layout == "engine"
  local index = board.index
  local keys
  if kind == "background" then
    keys = engine and { "backgrounds/" .. name } or { "bg " .. name, "ev " .. name, name }
  else
    local declared = expression:gsub(":", ""):gsub("_ss", "")
    keys = engine and { "characters/" .. name .. "/" .. declared } or { name .. " " .. declared }
  end
  for _, key in ipairs(keys) do
    if index[key:lower()] then return index[key:lower()] end
  end
  return nil
end

-- The attribute that gives an <img> its picture: a relative link, or with
-- --embed the number of the picture, whose data: address the page holds once.
local function PictureSource(board, path)
  if not board.embed then return ' src="' .. esc(UrlPath(board.pictures.href .. "/" .. path)) .. '"' end
  local number = board.embedded[path]
  if number == nil then
    local handle = io.open(board.pictures.dir .. "/" .. path, "rb")
    if not handle then return nil end
    local data = handle:read("a")
    handle:close()
    local ext = path:match("%.([^.]+)$"):lower()
    board.embeddedData[#board.embeddedData + 1] = '"data:' .. PICTURE_TYPES[ext] .. ";base64," .. Base64(data) .. '"'
    number = #board.embeddedData
    board.embedded[path] = number
  end
  return ' data-picture="' .. number .. '"'
end

-- A picture, or a labelled placeholder when there is none.
local function Picture(board, class, label, kind, name, expression)
  local path = board.pictures.dir and FindPicture(board, kind, name, expression)
  local source = path and PictureSource(board, path)
  if not source then
    return '<div class="' .. class .. ' missing"><span>' .. esc(label) .. "<br>no picture</span></div>"
  end
  return '<img class="' .. class .. '"' .. source .. ' alt="' .. esc(label) .. '">'
end

local function CharacterFigure(board, character)
  local place = POSITIONS[character.position]
  local label = character.tag .. " " .. character.expression
  local class, caption = "char", label .. " at " .. character.position
  if place == nil then
    place = POSITIONS.center
    class = "char unknown"
    caption = label .. " at '" .. character.position .. "': a position the engine does not know, drawn at the centre"
  elseif place.edge then
    class = "char offscreen"
  end
  local style = string.format("left:%g%%;top:%g%%;transform:translate(-%g%%,-%g%%)",
    place[1] * 100, place[2] * 100, place[1] * 100, place[2] * 100)
  return '<figure class="' .. class .. '" style="' .. style .. '">' ..
    Picture(board, "sprite", label, "character", character.tag, character.expression) ..
    "<figcaption>" .. esc(caption) .. "</figcaption></figure>"
end

-- The stage as it stands: background, then the characters in the order shown.
local function StageHtml(board, box)
  local parts = { '<div class="stage">' }
  if board.background then
    parts[#parts + 1] = Picture(board, "bg", "background " .. board.background, "background", board.background)
  else
    parts[#parts + 1] = '<div class="bg none"><span>no background yet</span></div>'
  end
  for _, character in ipairs(board.characters) do parts[#parts + 1] = CharacterFigure(board, character) end
  parts[#parts + 1] = '<div class="box">' .. box .. "</div></div>"
  return table.concat(parts)
end

local function SayHtml(speaker, text)
  local who = speaker ~= "" and '<div class="who">' .. esc(speaker) .. "</div>" or ""
  return who .. '<div class="what">' .. esc(text) .. "</div>"
end

-- What the frame starts (music, sound), its place and what is lost there;
-- each list is emptied for the next frame.
local function MetaHtml(board, place)
  local parts = { '<div class="meta"><span class="num">' .. board.frames .. "</span>" }
  if place ~= "" then parts[#parts + 1] = '<span class="place">' .. esc(place) .. "</span>" end
  for _, name in ipairs(board.music) do parts[#parts + 1] = '<span class="music">music ' .. esc(name) .. "</span>" end
  for _, name in ipairs(board.sounds) do parts[#parts + 1] = '<span class="sound">sound ' .. esc(name) .. "</span>" end
  parts[#parts + 1] = "</div>"
  if #board.lost > 0 then
    parts[#parts + 1] = '<ul class="lost">'
    for _, text in ipairs(board.lost) do parts[#parts + 1] = "<li>" .. esc(text) .. "</li>" end
    parts[#parts + 1] = "</ul>"
  end
  board.music, board.sounds, board.lost = {}, {}, {}
  return table.concat(parts)
end

local function AddFrame(board, attributes, box, place)
  board.frames = board.frames + 1
  local lostClass = #board.lost > 0 and " has-lost" or ""
  board.items[#board.items + 1] = '<section class="frame' .. lostClass .. '" id="f' .. board.frames .. '"' ..
    attributes .. ">" .. StageHtml(board, box) .. MetaHtml(board, place) .. "</section>"
end

-- A line shown: `shown` is the line as the player prints it.
function storyboard.Line(board, speaker, text, shown, place)
  AddFrame(board, ' data-shown="' .. esc(shown) .. '"', SayHtml(speaker, text), place)
end

-- A decision: its question (`shown`, "" when it has none), every choice, and
-- the number of the one taken (nil when the path stops there).
function storyboard.Decision(board, decision, shown, taken, place)
  local items = { '<ol class="choices">' }
  for k = 1, decision.choices.n do
    local mark = k == taken and ' class="taken"' or ""
    items[#items + 1] = "<li" .. mark .. ">" .. esc(decision.choices[k]) ..
      (k == taken and ' <span class="tag">taken</span>' or "") .. "</li>"
  end
  items[#items + 1] = "</ol>"
  local box = (shown ~= "" and SayHtml(decision.speaker, decision.question) or "") .. table.concat(items)
  local attributes = ' data-decision="' .. decision.choices.n .. '"' .. (shown ~= "" and ' data-shown="' .. esc(shown) .. '"' or "") ..
    (taken and ' data-taken="' .. esc(decision.choices[taken]) .. '"' or ' data-taken=""')
  AddFrame(board, attributes, box, place)
end

local STYLE = [[
*{box-sizing:border-box}
body{margin:0;background:#15171c;color:#e8e8ec;font:15px/1.4 system-ui,sans-serif}
header{padding:.6rem 1rem;border-bottom:1px solid #333}
header h1{font-size:1.1rem;margin:0}
header p{margin:.2rem 0 0;color:#aab}
main{padding:1rem;display:flex;flex-direction:column;align-items:center;gap:.8rem}
.frame{width:min(100%,calc((100vh - 12rem)*var(--ratio)));scroll-margin:.5rem;padding:.4rem;border:2px solid transparent;border-radius:6px}
.frame.current{border-color:#6aa0ff}
.stage{position:relative;width:100%;aspect-ratio:var(--ratio);overflow:hidden;background:#000;container-type:inline-size}
.bg{position:absolute;inset:0;width:100%;height:100%;object-fit:cover}
.missing,.none{display:flex;align-items:center;justify-content:center;text-align:center;
 background:repeating-linear-gradient(45deg,#2a2d36 0 12px,#30343f 12px 24px);color:#ffcf70;border:2px dashed #ffcf70}
.none{color:#889;border-color:#556}
.char{position:absolute;margin:0;height:90%;display:flex;flex-direction:column;align-items:center;justify-content:flex-end}
.char .sprite{height:100%;max-width:60cqw;object-fit:contain;display:block;image-rendering:pixelated}
.char .missing{width:22cqw;height:100%}
.char figcaption{position:absolute;top:.2rem;font-size:.7rem;background:#000a;padding:0 .3rem;border-radius:3px;white-space:nowrap}
.char.unknown{outline:3px dashed #ff5a5a}
.char.unknown figcaption{color:#ff8a8a;white-space:normal;max-width:30cqw}
.char.offscreen{opacity:.45}
.box{position:absolute;left:3%;right:3%;bottom:3%;background:#000c;border:1px solid #fff3;border-radius:6px;padding:.5rem .8rem;
 font-size:clamp(.8rem,2.2cqw,1.3rem)}
.who{font-weight:bold;color:#ffd98a}
.what{white-space:pre-wrap}
.choices{margin:.3rem 0 0;padding-left:1.6rem}
.choices li{padding:.1rem .3rem;color:#ccd}
.choices li.taken{color:#fff;background:#2f5fbf;border-radius:4px}
.tag{font-size:.7em;background:#fff;color:#2f5fbf;border-radius:3px;padding:0 .3rem;margin-left:.4rem}
.meta{display:flex;flex-wrap:wrap;gap:.6rem;font-size:.8rem;color:#aab;margin-top:.3rem}
.num{font-weight:bold;color:#fff}
.music,.sound{color:#9fe0a0}
.lost{margin:.3rem 0 0;padding:.3rem .3rem .3rem 1.4rem;background:#3a1f1f;border-left:4px solid #ff6b6b;font-size:.8rem;color:#ffd0d0}
.solo main>:not(.current){display:none}
.note{margin:0;font-size:.8rem;color:#9ab;font-style:italic}
]]

local SCRIPT = [[
(function(){
  var frames=[].slice.call(document.querySelectorAll('.frame')), at=0, broken=[];
  var height=+document.body.dataset.height;
  [].forEach.call(document.querySelectorAll('img[data-picture]'),function(img){
    img.src=PICTURES[+img.dataset.picture-1];
  });
  function go(k){
    if(!frames.length)return;
    at=Math.max(0,Math.min(frames.length-1,k));
    frames.forEach(function(f,i){f.classList.toggle('current',i===at);});
    frames[at].scrollIntoView({block:'center'});
  }
  document.addEventListener('keydown',function(e){
    var step={ArrowRight:1,ArrowDown:1,PageDown:1,ArrowLeft:-1,ArrowUp:-1,PageUp:-1}[e.key];
    if(e.key==='Home'){go(0);e.preventDefault();}
    else if(e.key==='End'){go(frames.length-1);e.preventDefault();}
    else if(step){go(at+step);e.preventDefault();}
  });
  frames.forEach(function(f,i){f.addEventListener('click',function(){go(i);});});
  // A sprite is drawn at its own size on the game's screen (one far smaller
  // than the screen, a stand-in, fills most of its height); one that does
  // not load is replaced by a placeholder and listed.
  function fit(img){
    if(img.naturalWidth===0){
      broken.push(img.getAttribute('src').slice(0,200));
      var box=document.createElement('div');
      box.className=img.className+' missing';
      box.textContent=img.alt+' (does not load)';
      img.replaceWith(box);
    }else if(img.classList.contains('sprite')&&img.naturalHeight>=height*0.3){
      img.parentNode.style.height=Math.min(100,img.naturalHeight/height*100)+'%';
    }
  }
  window.addEventListener('load',function(){
    [].slice.call(document.images).forEach(fit);
    document.body.dataset.broken=broken.length;
    document.getElementById('broken').textContent=broken.join('\n');
    // The address #fN shows frame N alone (a picture of one frame).
    var solo=/^#f([0-9]+)$/.exec(location.hash);
    if(solo&&frames[solo[1]-1]){document.body.classList.add('solo');go(solo[1]-1);}
    else if(frames.length)frames[0].classList.add('current');
  });
})();
]]

-- Writes the page; gives nil and the reason when it cannot.
function storyboard.Write(board)
  local handle, reason = io.open(board.file, "wb")
  if not handle then return nil, reason end
  local ratio = board.width .. "/" .. board.height
  handle:write('<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8">\n',
    '<meta name="viewport" content="width=device-width,initial-scale=1">\n',
    "<title>", esc(board.title), "</title>\n<style>:root{--ratio:", ratio, "}\n", STYLE, "</style></head>\n",
    '<body data-frames="', board.frames, '" data-height="', board.height, '">\n<header><h1>', esc(board.title),
    "</h1><p>", board.frames, " frame(s) at ", board.width, "\195\151", board.height,
    " \194\183 \226\134\144 \226\134\146 move between frames</p></header>\n<main>\n",
    table.concat(board.items, "\n"), '\n</main>\n<pre id="broken" hidden></pre>\n<script>var PICTURES=[',
    table.concat(board.embeddedData, ",\n"), "];\n", SCRIPT,
    "</script>\n</body></html>\n")
  handle:close()
  return true
end

return storyboard
