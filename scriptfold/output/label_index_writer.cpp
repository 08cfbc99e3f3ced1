#include "scriptfold/output/label_index_writer.h"

#include "scriptfold/output/module_writer.h"
#include "scriptfold/output/text_file.h"

namespace scriptfold {

std::string IndexedModuleName(std::string scriptName) {
  ReplaceAll(scriptName, ".rpy", "");
  ReplaceAll(scriptName, ".lua", "");
  return scriptName + ".lua";
}

std::string FormatLabelIndex(const std::vector<LabelIndexEntry>& index) {
  std::string text(kGeneratedHeader);
  text += "\n-- For use with Orvane-Lua\n-- By Corvell\n\n";
  text += "LABELINDEX = {};\n\n";
  for (const LabelIndexEntry& entry : index) {
    text += "LABELINDEX[\"" + entry.labelName + "\"] = \"" + IndexedModuleName(entry.scriptName) + "\";\n";
  }
  return text;
}

bool WriteLabelIndex(const std::vector<LabelIndexEntry>& index) {
  return WriteTextFile("./output/LabelIndex.lua", FormatLabelIndex(index));
}

}  // namespace scriptfold
