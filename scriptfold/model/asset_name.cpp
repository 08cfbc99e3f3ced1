#include "scriptfold/model/asset_name.h"

namespace scriptfold {

std::string AssetName(std::string_view word, ScriptLayout layout) {
  if (word.size() < 2 || word.front() != '"' || word.back() != '"') return std::string(word);
  std::string_view name = word.substr(1, word.size() - 2);
  if (layout == ScriptLayout::Renpy) {
    // The extension is what follows the last dot of the file's own name
    // (a leading dot, as in ".ogg", starts no extension).
    const std::size_t slash = name.rfind('/');
    const std::size_t fileStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > fileStart) name = name.substr(0, dot);
  }
  return std::string(name);
}

}  // namespace scriptfold
