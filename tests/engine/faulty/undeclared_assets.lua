-- Fine for the engine unless every asset must be declared: a character, a
-- background and a track that the module never declared or preloaded.
dofile("app0:/LUA_CLASSES/Line.lua");
LOADEDSFX = {};
LOADEDMUSIC = {};
LABEL_POSITIONS = {};
Orvane.CURRENTSCRIPTNAME = "undeclared_assets.lua";
ACTIVE_SCRIPT = {
	Line.new("", Orvane.WHITE_COLOUR, "", function() Orvane.AddCharacterToActive("None", "m", "happy");Orvane.NextLine(); end ),
	Line.new("", Orvane.WHITE_COLOUR, "", function() ChangeBackground("room");Orvane.NextLine(); end ),
	Line.new("", Orvane.WHITE_COLOUR, "", function() Orvane.PlayTrack("theme");Orvane.NextLine(); end )
};
UpdateLoadingProgress(100);
SIZE_OF_ACTIVE_SCRIPT = 3;
