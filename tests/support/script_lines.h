// A script's lines as the loader gives them, made from a list in a test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scriptfold/load/text_input.h"

namespace testsupport {

// Gives a script of `lines`, held in one text as loaded scripts are, the
// lines numbered from 1.
inline scriptfold::ScriptLines LinesOf(const std::vector<std::string_view>& lines) {
  scriptfold::ScriptLines script;
  std::size_t size = 0;
  for (std::string_view line : lines) size += line.size() + 1;
  script.text.reserve(size);
  for (std::string_view line : lines) {
    script.text += line;
    script.text += '\n';
  }
  std::size_t at = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    script.lines.push_back(std::string_view(script.text).substr(at, lines[k].size()));
    script.numbers.push_back(static_cast<std::uint32_t>(k + 1));
    at += lines[k].size() + 1;
  }
  return script;
}

// Gives a script of `lines` (see the form above).
inline scriptfold::ScriptLines LinesOf(const std::vector<std::string>& lines) {
  return LinesOf(std::vector<std::string_view>(lines.begin(), lines.end()));
}

}  // namespace testsupport
