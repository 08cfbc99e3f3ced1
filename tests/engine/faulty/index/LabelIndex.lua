LABELINDEX = {};

LABELINDEX["start"] = "a.lua";
LABELINDEX["ending"] = "a.lua";
