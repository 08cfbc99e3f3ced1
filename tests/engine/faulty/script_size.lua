-- SIZE_OF_ACTIVE_SCRIPT counts one entry too many.
dofile("app0:/LUA_CLASSES/Line.lua");
LOADEDSFX = {};
LOADEDMUSIC = {};
LABEL_POSITIONS = {};
Orvane.CURRENTSCRIPTNAME = "script_size.lua";
ACTIVE_SCRIPT = {
	Line.new("", Orvane.WHITE_COLOUR, "Narration.")
};
UpdateLoadingProgress(100);
SIZE_OF_ACTIVE_SCRIPT = 2;
