// The preload statements of a script's backgrounds, sound effects and music.
#pragma once

#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_set>

#include "scriptfold/base/words.h"
#include "scriptfold/model/asset_name.h"
#include "scriptfold/model/script_layout.h"

namespace scriptfold {

// Which assets a collection gathers.
enum class AssetKind { Music, Sound, Background };

// The preload statements of one kind collected so far, each name once, in
// order of first use; names are told apart as the script writes them.
struct AssetCollection {
  AssetKind kind;
  LineList statements;
  std::pmr::unordered_set<std::pmr::string> seen;  // a script's scan gives them one pool
};

// Gives nothing; adds the preload statement of the asset the script word
// `word` names, unless the word was collected before.
void CollectAsset(AssetCollection& collection, std::string_view word, ScriptLayout layout);

// Gives true when a scan of `kind` collects lines whose second word is `word`.
bool CollectsSecondWord(AssetKind kind, std::string_view word);

}  // namespace scriptfold
