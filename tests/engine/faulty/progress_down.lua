-- Loading progress goes back down.
dofile("app0:/LUA_CLASSES/Line.lua");
LOADEDSFX = {};
LOADEDMUSIC = {};
LABEL_POSITIONS = {};
Orvane.CURRENTSCRIPTNAME = "progress_down.lua";
UpdateLoadingProgress(60);
LOADEDSFX["door"] = Sound.openOgg("app0:/sfx/door.ogg");
UpdateLoadingProgress(20);
LoadBackground("room");
ACTIVE_SCRIPT = {
	Line.new("", Orvane.WHITE_COLOUR, "Narration.")
};
UpdateLoadingProgress(100);
SIZE_OF_ACTIVE_SCRIPT = 1;
