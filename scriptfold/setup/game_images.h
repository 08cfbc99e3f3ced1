// The images a Ren'Py game defines, for telling whether a background names
// one: the pictures under the game's images/ folder, which Ren'Py names by
// their file names ("images/bg harbour.jpg" is the image "bg harbour"), the
// image statements of its scripts, and Ren'Py's own "black".
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "scriptfold/base/words.h"
#include "scriptfold/setup/game_start_values.h"
#include "scriptfold/setup/loaded_scripts.h"
#include "scriptfold/structure/script_structure.h"
#include "scriptfold/setup/game_screens.h"

namespace scriptfold {

// The images of one tag.
struct TagImages {
  std::vector<LineList> attributes;  // each image's attributes, sorted
  std::unordered_map<std::string, std::vector<std::size_t>> holding;  // each attribute's images
};

// A statement that the game registers itself (renpy.register_statement).
struct OwnStatement {
  std::string name;   // its words joined by one blank: "sfx", "show movie"
  std::string where;  // the file and line that register it: "game/definitions.rpy:12"
};

// The statements a game registers, by the first word of their names.
using OwnStatements = std::unordered_map<std::string, std::vector<OwnStatement>>;

// An image the game composes of others, which the engine cannot show: a
// layeredimage, or an image statement whose value is an ATL block,
// Composite, ConditionSwitch or LayeredImageProxy.
struct ComposedImage {
  std::string name;      // its words joined by one blank: "sylvie"
  std::string where;     // the file and line that define it: "game/images.rpy:3"
  bool layered = false;  // a layeredimage: every attribute set of its name is one of its own
};

// The images of one game.
struct GameImages {
  bool foundFolder = false;  // an images/ folder was found and read
  std::string note;          // a warning line when no game folder was found, so none was read
  std::unordered_map<std::string, TagImages> byTag;
  std::unordered_set<std::string> names;    // each image's tag and sorted attributes, joined by blanks
  std::unordered_set<std::string> colours;  // the full names of the images that are a plain colour
  std::unordered_set<std::string> sceneTags;  // the tags that the scene statements of its scripts show
  // Read with the images when asked for: the start statements of every
  // script of the game folder (one load of each script serves both).
  std::vector<ScriptStarts> starts;
  OwnStatements ownStatements;  // the statements its scripts register, read with the images
  std::unordered_map<std::string, ComposedImage> composed;  // by tag and sorted attributes, joined by blanks
};

// What a name given to "scene" stands for in a game.
enum class ImageLookup { Picture, Colour, Composed, Unknown };

// An image that an image statement defines.
struct ImageStatement {
  std::string name;       // its words joined by one blank: "bg sky"
  bool colour = false;    // its value is a colour ("#87ceeb", Solid(...))
  bool layered = false;   // a layeredimage
  bool composed = false;  // composed of others (see ComposedImage)
  bool assigned = false;  // "image NAME = VALUE" (not an ATL block)
  std::string value;      // then VALUE, without blanks around it
};

// Gives the folder of the game that the script at `scriptPath` belongs to:
// the nearest folder from the script's own up (to the file system's root)
// that holds an images/ folder (`hasImages` is then set), else the nearest
// one named "game", else none (an empty path): any other folder may hold
// other projects' files, which are no images of this game.
std::filesystem::path FindGameFolder(const std::string& scriptPath, bool& hasImages);

// Gives the game folder of the scripts at `scriptPaths`: the first that
// FindGameFolder finds holding images/ (`hasImages` is then set), else the
// first folder named "game", else none (an empty path).
std::filesystem::path GameFolderOfScripts(const LineList& scriptPaths, bool& hasImages);

// Gives the image statement of a script line ("image bg sky = ...",
// "layeredimage eileen:", at any indentation), or an empty name when the
// line is none.
ImageStatement ReadImageStatement(std::string_view line);

// Gives the name of the statement that a script line registers
// (`renpy.register_statement("sfx", ...)`, its words joined by one blank),
// or the empty text when the line registers none.
std::string ReadRegisteredStatement(std::string_view line);

// Gives the registered statement that a statement of the words `words`
// is (the longest name whose words it starts with), or null.
const OwnStatement* FindOwnStatement(const OwnStatements& own, std::span<const std::string_view> words);

// Gives nothing; marks as the game's own (StatementMark::OwnForm) every
// statement of `structure` that is a statement of `own`, but those in a
// block of set-up or Python code, which no story reads.
void MarkOwnStatements(ScriptStructure& structure, const OwnStatements& own);

// Gives nothing; adds the image `name` ("bg sky": its tag and attributes) to `images`.
void AddImage(GameImages& images, std::string_view name, bool colour);

// Gives the images of the game in `folder`: the pictures under its images/
// folder (.jpg, .jpeg, .png and .webp, at any depth, named in lower case),
// the image statements of every .rpy file under it (and which of them are
// composed), the statements they register, and Ren'Py's "black";
// with `withStarts`, the start statements of those files too, and with
// `screens`, their screens: one load of each file serves all of them, and
// the load of each of the run's scripts in `keep` is kept there for its
// conversion.
GameImages ReadGameImages(const std::filesystem::path& folder, bool hasImages, bool withStarts = false,
                          GameScreens* screens = nullptr, LoadedScripts* keep = nullptr);

// Gives the images of the game that the scripts belong to: the game folder
// of the first script whose folder, or one above it, holds images/ (each
// folder looked at once); without one, the first folder named "game" found
// so. Without that either, no folder is read, and the note says so.
// `withStarts`, `screens` and `keep` as for ReadGameImages.
GameImages ReadImagesOfScripts(const LineList& scriptPaths, bool withStarts = false, GameScreens* screens = nullptr,
                               LoadedScripts* keep = nullptr);

// Gives the composed image that tag `tag` with `attributes` (joined by
// blanks) shows: one of that very name, else, unless the game has a picture
// of that name, a layeredimage of the tag; null when none.
const ComposedImage* FindComposedImage(const GameImages& images, std::string_view tag, std::string_view attributes);

// Gives what the image of tag `tag` and attributes `attributes` (joined by
// blanks) is: a colour when the game defines that very name as one, a
// composed image as FindComposedImage finds it, a picture when some image of the tag has every attribute asked for (as
// Ren'Py picks an image by its attributes), otherwise unknown.
ImageLookup LookUpImage(const GameImages& images, std::string_view tag, std::string_view attributes);

}  // namespace scriptfold
