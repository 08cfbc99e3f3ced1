#include "scriptfold/output/label_index_writer.h"

#include "common/text_file.h"
#include "scriptfold/base/words.h"
#include "scriptfold/luatext/lua_text.h"
#include "scriptfold/output/file_header.h"
#include "scriptfold/output/module_writer.h"

namespace scriptfold {

namespace {

// Passes the index's text to `put` piece by piece, with "\n" line ends.
// `put` takes a std::string_view.
template <typename Put>
void PutLabelIndex(const std::vector<LabelIndexEntry>& index, Put put) {
  put(kFileHeader);
  put("LABELINDEX = {};\n\n");
  // A script's labels stand together: its module's name is made once for them.
  const std::string* script = nullptr;
  std::string module;
  for (const LabelIndexEntry& entry : index) {
    if (script == nullptr || *script != entry.scriptName) {
      script = &entry.scriptName;
      // The index names the module file itself, which the engine loads.
      module = MendQuotedValue(ModuleName(entry.scriptName));
    }
    put("LABELINDEX[\"");
    put(entry.labelName);
    put("\"] = \"");
    put(module);
    put("\";\n");
  }
}

}  // namespace

bool IsLabelIndexName(std::string_view moduleName) { return EqualsIgnoringCase(moduleName, kLabelIndexName); }

std::string FormatLabelIndex(const std::vector<LabelIndexEntry>& index) {
  std::string text;
  PutLabelIndex(index, [&](std::string_view piece) { text += piece; });
  return text;
}

textfile::TextFileOutput PrepareLabelIndex(const std::vector<LabelIndexEntry>& index) {
  textfile::TextFileOutput out = textfile::OpenTextFile("./output/" + std::string(kLabelIndexName));
  PutLabelIndex(index, [&](std::string_view piece) { textfile::PutText(out, piece); });
  textfile::FinishTextFile(out);
  return out;
}

bool WriteLabelIndex(const std::vector<LabelIndexEntry>& index) {
  textfile::TextFileOutput out = PrepareLabelIndex(index);
  return textfile::CommitTextFile(out);
}

}  // namespace scriptfold
