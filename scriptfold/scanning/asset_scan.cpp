#include "scriptfold/scanning/asset_scan.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "scriptfold/luatext/lua_text.h"

namespace scriptfold {
namespace {

// What one asset scan looks for and what it writes. The statement for a name
// N is the pieces joined with N between each two of them.
struct AssetScanSettings {
  std::array<std::string_view, 2> secondWords;
  std::size_t secondWordCount;
  std::array<std::string_view, 3> statementPieces;
  std::size_t statementPieceCount;
};

constexpr std::array<AssetScanSettings, 3> kAssetScans = {{
    // AssetKind::Music
    {{"music", ""}, 1,
     {"LOADEDMUSIC[\"", "\"] = Sound.openOgg(\"app0:/music/", ".ogg\");\n"}, 3},
    // AssetKind::Sound
    {{"sound", ""}, 1,
     {"LOADEDSFX[\"", "\"] = Sound.openOgg(\"app0:/sfx/", ".ogg\");\n"}, 3},
    // AssetKind::Background
    {{"ev", "bg"}, 2, {"LoadBackground(\"", "\");\n", ""}, 2},
}};

bool IsAcceptedSecondWord(const AssetScanSettings& settings, std::string_view word) {
  for (std::size_t i = 0; i < settings.secondWordCount; ++i) {
    if (word == settings.secondWords[i]) return true;
  }
  return false;
}

std::string PreloadStatement(const AssetScanSettings& settings, std::string_view name) {
  std::string statement(settings.statementPieces[0]);
  for (std::size_t i = 1; i < settings.statementPieceCount; ++i) {
    statement += name;
    statement += settings.statementPieces[i];
  }
  return statement;
}

}  // namespace

void CollectAsset(AssetCollection& collection, std::string_view word, ScriptLayout layout) {
  // Names are told apart as written; a quoted file name is preloaded by the
  // text between its quotes, made fit for a Lua string.
  if (!collection.seen.emplace(word).second) return;
  const AssetScanSettings& settings = kAssetScans[static_cast<std::size_t>(collection.kind)];
  collection.statements.push_back(PreloadStatement(settings, MendQuotedValue(AssetName(word, layout))));
}

bool CollectsSecondWord(AssetKind kind, std::string_view word) {
  return IsAcceptedSecondWord(kAssetScans[static_cast<std::size_t>(kind)], word);
}

}  // namespace scriptfold
