#include "blockwalker/block_statement.h"

namespace blockwalker {

bool AddVariableName(VariableNames& variables, const std::string& name) {
  if (!variables.known.insert(name).second) return false;
  variables.names.push_back(name);
  return true;
}

}  // namespace blockwalker
