#include "scriptfold/output/module_writer.h"

#include "scriptfold/output/text_file.h"

namespace scriptfold {

namespace {

// The loading-progress range of each preload group.
struct ProgressGroup {
  int base;
  int span;
};
constexpr ProgressGroup kCharactersGroup{0, 20};
constexpr ProgressGroup kBackgroundsGroup{20, 40};
constexpr ProgressGroup kSoundsGroup{60, 20};
constexpr ProgressGroup kMusicGroup{80, 20};

void AppendProgress(std::string& text, std::size_t j, std::size_t n, ProgressGroup group) {
  text += "UpdateLoadingProgress(";
  text += std::to_string(ProgressPercent(j, n, group.base, group.span));
  text += ");\n";
}

void AppendLines(std::string& text, const LineList& lines, ProgressGroup group) {
  for (std::size_t j = 0; j < lines.size(); ++j) {
    AppendProgress(text, j, lines.size(), group);
    text += lines[j];
  }
}

}  // namespace

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  std::size_t found = text.find(from);
  if (found == std::string::npos) return;
  // The search goes on after each inserted text, so the result can be built
  // in one pass over the original.
  std::string result;
  result.reserve(text.size());
  std::size_t read = 0;
  while (found != std::string::npos) {
    result.append(text, read, found - read);
    result += to;
    read = found + from.size();
    found = text.find(from, read);
  }
  result.append(text, read);
  text = std::move(result);
}

std::string ModuleName(std::string baseName) {
  baseName += ".lua";
  ReplaceAll(baseName, ".rpy", "");
  return baseName;
}

std::string FormatCharacterDefinition(const CharacterEntry& character) {
  std::string text = "Orvane.CHARACTERS[\"" + character.name + "\"] = Character.new(\"" + character.name + "\", {\n";
  for (std::size_t k = 0; k < character.expressions.size(); ++k) {
    std::string expression = character.expressions[k];
    ReplaceAll(expression, ":", "");
    text += "\t\"" + expression + "\"";
    if (k + 1 < character.expressions.size()) text += ",\n";
  }
  text += "});\n\n";
  return text;
}

int ProgressPercent(std::size_t j, std::size_t n, int base, int span) {
  // Single precision throughout, as the engine's loader expects: j / n, times
  // the span, plus the base, truncated toward zero.
  const float quotient = static_cast<float>(j) / static_cast<float>(n);
  float percent = quotient * static_cast<float>(span);
  if (base != 0) percent = percent + static_cast<float>(base);
  return static_cast<int>(percent);
}

std::string FormatScriptModule(const std::string& moduleName, const ModuleContents& contents,
                               const std::vector<LabelPosition>& positions) {
  const ScriptEntries& entries = contents.entries;
  std::size_t size = 512 + entries.text.size() + EntryCount(entries);
  std::string text;
  text.reserve(size);
  text += kGeneratedHeader;
  text += "\n-- For use with Orvane-Lua\n-- By Corvell\n\n";
  text += "dofile(\"app0:/LUA_CLASSES/Line.lua\");\ndofile(\"app0:/Orvane_background.lua\");\n\n";
  text += "\nLOADEDSFX = {};\nLOADEDMUSIC = {};\nLABEL_POSITIONS = {};\n";
  text += "Orvane.CURRENTSCRIPTNAME = \"" + moduleName + "\";\n\n";
  for (const LabelPosition& label : positions) {
    text += "LABEL_POSITIONS[\"" + label.labelName + "\"] = " + std::to_string(label.position) + ";\n";
  }
  text += "\n\n";
  for (std::size_t j = 0; j < contents.characters.size(); ++j) {
    AppendProgress(text, j, contents.characters.size(), kCharactersGroup);
    text += FormatCharacterDefinition(contents.characters[j]);
  }
  AppendLines(text, contents.backgrounds, kBackgroundsGroup);
  AppendLines(text, contents.sounds, kSoundsGroup);
  AppendLines(text, contents.music, kMusicGroup);
  text += "\nACTIVE_SCRIPT = {\n";
  const std::size_t count = EntryCount(entries);
  for (std::size_t k = 0; k < count; ++k) {
    text += '\t';
    if (k + 1 < count) {
      text += EntryAt(entries, k);
    } else {
      // The last element loses its separator: ",\n" becomes "\n".
      std::string_view last = EntryAt(entries, k);
      text += last.substr(0, last.size() >= 2 ? last.size() - 2 : 0);
      text += '\n';
    }
  }
  text += "};\n";
  text += "UpdateLoadingProgress(100);\n";
  text += "SIZE_OF_ACTIVE_SCRIPT = " + std::to_string(count) + ";\n";
  return text;
}

bool WriteScriptModule(const std::string& baseName, const ModuleContents& contents,
                       const std::vector<LabelPosition>& positions) {
  const std::string moduleName = ModuleName(baseName);
  return WriteTextFile("./output/" + moduleName, FormatScriptModule(moduleName, contents, positions));
}

}  // namespace scriptfold
