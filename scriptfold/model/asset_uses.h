// What a module uses of the engine's folder, as data beside its Lua text:
// each track, sound, background and character expression, with the name the
// module gives it and the name the script gives it, so that the game's file
// behind it can be found without reading the module again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace scriptfold {

// What the engine does with an asset.
enum class AssetUseKind { Music, Sound, Background, Expression };

// One asset that a module uses, at its first use in the script.
struct AssetUse {
  AssetUseKind kind = AssetUseKind::Music;
  std::string engineName;  // music, sound: NAME of "app0:/music/NAME.ogg"; background: the name the module
                           // changes to; expression: the expression the module declares
  std::string tag;         // expression: the character's tag; empty otherwise
  std::string written;     // music, sound: the word of the play statement ("\"audio/door.ogg\"", door);
                           // background, expression: the image's tag and attributes ("bg uni")
  std::uint32_t line = 0;  // the script's line of its first use
  bool preloaded = true;   // background: the module preloads it (false: it only changes to it)
};

// The assets that the module of one script uses, with the script as the user named it.
struct ScriptAssetUses {
  std::string path;
  std::vector<AssetUse> uses;
};

}  // namespace scriptfold
