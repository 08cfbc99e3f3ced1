-- LABEL_POSITIONS names the entry after the label's own.
dofile("app0:/LUA_CLASSES/Line.lua");
LOADEDSFX = {};
LOADEDMUSIC = {};
LABEL_POSITIONS = {};
Orvane.CURRENTSCRIPTNAME = "label_position.lua";
LABEL_POSITIONS["start"] = 2;
ACTIVE_SCRIPT = {
	Line.new("", Orvane.WHITE_COLOUR, "", function() --[[ start ]] end),
	Line.new("", Orvane.WHITE_COLOUR, "", function() Orvane.NextLine(); end )
};
UpdateLoadingProgress(100);
SIZE_OF_ACTIVE_SCRIPT = 2;
