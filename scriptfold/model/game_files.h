// The files of a game folder that the converter reads and writes, by the
// names both the conversion and --init use (relative to the folder).
#pragma once

#include <string_view>

namespace scriptfold {

inline constexpr std::string_view kScriptListFile = "scriptfiles.txt";
inline constexpr std::string_view kShortNamesFile = "charnames.txt";
inline constexpr std::string_view kDisplayNamesFile = "charnames_fixed.txt";
inline constexpr std::string_view kOutputFolder = "output";

}  // namespace scriptfold
