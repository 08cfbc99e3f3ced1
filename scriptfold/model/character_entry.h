// A character a script shows, with the expressions it is shown with.
#pragma once

#include <string>
#include <vector>

namespace scriptfold {

struct CharacterEntry {
  std::vector<std::string> expressions;
  std::string name;
};

}  // namespace scriptfold
