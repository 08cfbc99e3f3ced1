// Backgrounds shown with "show": Ren'Py shows any image with "show", and a
// game that keeps its backgrounds under a tag ("bg") may change one with
// "show bg ceiling" rather than "scene bg ceiling". The port has one way to
// change the background, so such a statement is read as the scene statement
// it stands for; unlike a scene, it hides no character, and neither does the
// background change the port makes of it.
#pragma once

#include <string>
#include <unordered_set>

#include "scriptfold/model/character_names.h"
#include "scriptfold/structure/script_structure.h"

namespace scriptfold {

// Gives nothing; reads each "show TAG ..." statement of `structure` as
// "scene TAG ..." when TAG is a tag that a scene statement shows, of the
// script itself or of `gameSceneTags` (the game's; may be null), and is no
// short name of `names` (a character's image is a character's).
void ReadBackgroundShowsAsScenes(ScriptStructure& structure, const std::unordered_set<std::string>* gameSceneTags,
                                 const CharacterNameTable& names);

}  // namespace scriptfold
