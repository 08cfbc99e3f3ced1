// Which file of the game each asset of the modules comes from, and what the
// engine's folder gets for it: a plan made from what the game folder holds,
// with no file read or written, and the gaps named.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scriptfold/assets/audio_convert.h"
#include "scriptfold/assets/picture_convert.h"
#include "scriptfold/model/asset_uses.h"

namespace scriptfold {

// The folders of the engine's folder that assets are written in.
inline constexpr std::array<std::string_view, 4> kEngineFolderParts = {"music", "sfx", "backgrounds", "characters"};

// An image statement of the game: "image bg sky = VALUE" or "layeredimage eileen:".
struct ImageDefinition {
  std::string name;      // its words joined by one blank: "bg sky"
  std::string value;     // what follows "=", trimmed
  bool layered = false;  // a layeredimage, whose value is its block
  std::string path;      // the script, relative to the game folder
  std::uint32_t line = 0;
};

// What the game folder holds, as far as the plan looks things up in it.
struct GameContents {
  std::vector<std::string> files;  // every file under the game folder, relative to it with "/", in byte order
  std::vector<ImageDefinition> images;
  std::vector<std::pair<std::string, std::string>> audioNames;  // each "define audio.NAME = FILE": NAME, FILE
  unsigned width = 800;                                         // the game's size: gui.init or config.screen_width and
  unsigned height = 600;                                        // config.screen_height, else Ren'Py's own default
};

// What the engine's folder gets for one file.
enum class AssetAction {
  Sound,   // converted to Ogg Vorbis, or copied when it is that already
  Copy,    // a PNG or JPEG picture, copied
  Webp,    // a WebP picture, converted to PNG
  Colour,  // a picture of one colour, made
};

struct AssetJob {
  AssetAction action = AssetAction::Copy;
  std::string source;       // relative to the game folder; empty for a colour
  std::string destination;  // relative to the engine's folder
  AudioClip clip;           // Sound: the stretch kept
  Rgba colour;              // Colour: the colour and the picture's size
  unsigned width = 0;
  unsigned height = 0;
  std::string script;       // where the asset is first used, for the messages of the job: the script,
  std::uint32_t line = 0;   // its line
  std::string statement;    // and the statement as the script writes it
};

// What the engine's folder gets, and what stands in the way.
struct AssetPlan {
  std::vector<AssetJob> jobs;       // each destination once, in order of first use
  std::string messages;             // errors and warnings in the compiler convention
  std::size_t missing = 0;          // assets the game lacks, or has only under a name in another case
  std::vector<std::string> byHand;  // the layered and composite images, one line each
};

// Gives the Ren'Py audio file that `file` (the text between a play
// statement's quotes) names and the stretch kept: "<from 1 to 5>a.ogg" is
// a.ogg from 1 s to 5 s. What a prefix asks besides from and to ("loop 2.0")
// goes into `notCarried`.
std::string_view ReadAudioPrefix(std::string_view file, AudioClip& clip, std::string& notCarried);

// Gives the colour a Ren'Py colour text stands for ("#87ceeb", "#fff",
// "#00000080"); false when it is none.
bool ReadColour(std::string_view text, Rgba& colour);

// Gives the plan of the engine's folder for the assets that the modules of
// `scripts` use, looked up in `game`, whose folder messages name `gameFolder`.
AssetPlan PlanEngineFolder(const GameContents& game, std::string_view gameFolder,
                           const std::vector<ScriptAssetUses>& scripts);

}  // namespace scriptfold
