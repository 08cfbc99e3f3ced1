-- A module with one label; the index beside it names a second one.
dofile("app0:/LUA_CLASSES/Line.lua");
LABEL_POSITIONS = {};
Orvane.CURRENTSCRIPTNAME = "a.lua";
LABEL_POSITIONS["start"] = 1;
ACTIVE_SCRIPT = {
	Line.new("", Orvane.WHITE_COLOUR, "", function() --[[ start ]] end)
};
UpdateLoadingProgress(100);
SIZE_OF_ACTIVE_SCRIPT = 1;
