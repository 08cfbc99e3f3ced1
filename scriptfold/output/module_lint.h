// Warnings about the parts of a module that the scans and the module name
// bring in and that would keep the engine from loading it.
#pragma once

#include <string>

#include "scriptfold/driver/diagnostics.h"
#include "scriptfold/output/module_writer.h"

namespace scriptfold {

// Gives the number of warnings written: one for the module name and one for
// each character declaration or preload line that does not make Lua.
std::size_t WarnUnloadableParts(const std::string& moduleName, const ModuleContents& contents,
                                Diagnostics& diagnostics);

}  // namespace scriptfold
