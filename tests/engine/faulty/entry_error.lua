-- An entry calls what the engine does not have.
dofile("app0:/LUA_CLASSES/Line.lua");
LOADEDSFX = {};
LOADEDMUSIC = {};
LABEL_POSITIONS = {};
Orvane.CURRENTSCRIPTNAME = "entry_error.lua";
ACTIVE_SCRIPT = {
	Line.new("", Orvane.WHITE_COLOUR, "", function() Orvane.PlaySound("door"); end )
};
UpdateLoadingProgress(100);
SIZE_OF_ACTIVE_SCRIPT = 1;
