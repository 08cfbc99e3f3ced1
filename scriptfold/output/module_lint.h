// The last check of the parts of a module that the scans and the module
// name bring in: what still would keep the engine from loading it.
#pragma once

#include <string>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/output/module_writer.h"

namespace scriptfold {

// Gives the number of warnings written: a note when the module name is
// escaped for its Lua string, and one for each character declaration or
// preload line that still does not make Lua (counted as unloadable).
std::size_t WarnUnloadableParts(const std::string& moduleName, const ModuleContents& contents,
                                Diagnostics& diagnostics);

}  // namespace scriptfold
