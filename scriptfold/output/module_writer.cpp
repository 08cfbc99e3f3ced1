#include "scriptfold/output/module_writer.h"

#include "common/text_file.h"
#include "scriptfold/base/text_replace.h"
#include "scriptfold/luatext/lua_limits.h"
#include "scriptfold/luatext/lua_text.h"
#include "scriptfold/output/file_header.h"
#include "scriptfold/translation/event_code.h"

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

// Gives the decimal text of `value`.
std::string Decimal(long long value) { return std::to_string(value); }

// The most functions one part of ACTIVE_SCRIPT holds when the table is
// written in parts: the main chunk holds the first part and one function
// for each later part, which stays within Lua's bound for some three
// billion functions.
constexpr std::size_t kFunctionsPerPart = 100000;

// Gives where each part of ACTIVE_SCRIPT ends (the index past its last
// entry): one part that holds every entry while the main chunk can hold
// their functions, parts of at most kFunctionsPerPart functions past it.
std::vector<std::size_t> ActiveScriptParts(const ScriptEntries& entries) {
  const std::size_t count = EntryCount(entries);
  // An entry passes at most one function to Line.new, so only a script of
  // more entries than Lua's bound needs its functions counted.
  if (count <= kMaxFunctions) return {count};
  std::vector<std::size_t> functions(count);
  std::size_t total = 0;
  for (std::size_t k = 0; k < count; ++k) total += functions[k] = CountOuterFunctions(EntryAt(entries, k));
  if (total <= kMaxFunctions) return {count};
  std::vector<std::size_t> ends;
  std::size_t inPart = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (inPart + functions[k] > kFunctionsPerPart && inPart > 0) {
      ends.push_back(k);
      inPart = 0;
    }
    inPart += functions[k];
  }
  ends.push_back(count);
  return ends;
}

// Passes the table ACTIVE_SCRIPT to `put`, whole or in parts.
template <typename Put>
void PutActiveScript(const ScriptEntries& entries, Put put) {
  const std::vector<std::size_t> parts = ActiveScriptParts(entries);
  put("\nACTIVE_SCRIPT = {\n");
  for (std::size_t part = 0, k = 0; part < parts.size(); ++part) {
    const std::size_t first = k;
    if (part > 0) put("(function()\nlocal part = {\n");
    for (; k < parts[part]; ++k) {
      put("\t");
      if (k + 1 < parts[part]) {
        put(EntryAt(entries, k));
      } else {
        // The last element loses its separator: ",\n" becomes "\n".
        std::string_view last = EntryAt(entries, k);
        put(last.substr(0, last.size() >= 2 ? last.size() - 2 : 0));
        put("\n");
      }
    }
    put("};\n");
    if (part > 0) {
      put("for k = 1, ");
      put(Decimal(static_cast<long long>(k - first)));
      put(" do ACTIVE_SCRIPT[");
      put(Decimal(static_cast<long long>(first)));
      put(" + k] = part[k]; end\nend)();\n");
    }
  }
}

// Passes to `put` the script line each entry stands for, with the script
// (Ren'Py layout only), so that a fault of an entry can be told in the
// game's words.
template <typename Put>
void PutEntryLines(const ModuleContents& contents, Put put) {
  const std::vector<std::uint32_t>& lines = contents.entries.lines;
  if (contents.script.empty() || lines.size() != EntryCount(contents.entries)) return;
  put("ENTRY_SCRIPT = \"");
  put(MendQuotedValue(contents.script));
  put("\";\nENTRY_LINES = {");
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) put(k % 20 == 0 ? ",\n" : ", ");
    put(Decimal(lines[k]));
  }
  put("};\n");
}

// Passes the module's text to `put` piece by piece, with "\n" line ends;
// the module is never held whole. `put` takes a std::string_view.
template <typename Put>
void PutScriptModule(const std::string& moduleName, const ModuleContents& contents,
                     const std::vector<LabelPosition>& positions, Put put) {
  put(kFileHeader);
  put("dofile(\"app0:/LUA_CLASSES/Line.lua\");\ndofile(\"app0:/Orvane_background.lua\");\n\n");
  put("\nLOADEDSFX = {};\nLOADEDMUSIC = {};\nLABEL_POSITIONS = {};\n");
  put("Orvane.CURRENTSCRIPTNAME = \"");
  put(MendQuotedValue(moduleName));
  put("\";\n\n");
  for (const LabelPosition& label : positions) {
    put("LABEL_POSITIONS[\"");
    put(label.labelName);
    put("\"] = ");
    put(Decimal(label.position));
    put(";\n");
  }
  PutEntryLines(contents, put);
  put("\n\n");
  const auto putProgress = [&](std::size_t j, std::size_t n, ProgressGroup group) {
    put("UpdateLoadingProgress(");
    put(Decimal(ProgressPercent(j, n, group.base, group.span)));
    put(");\n");
  };
  for (std::size_t j = 0; j < contents.characters.size(); ++j) {
    putProgress(j, contents.characters.size(), kCharactersGroup);
    put(FormatCharacterDefinition(contents.characters[j]));
  }
  const auto putLines = [&](const LineList& lines, ProgressGroup group) {
    for (std::size_t j = 0; j < lines.size(); ++j) {
      putProgress(j, lines.size(), group);
      put(lines[j]);
    }
  };
  putLines(contents.backgrounds, kBackgroundsGroup);
  putLines(contents.sounds, kSoundsGroup);
  putLines(contents.music, kMusicGroup);
  const std::size_t count = EntryCount(contents.entries);
  PutActiveScript(contents.entries, put);
  put("UpdateLoadingProgress(100);\n");
  put("SIZE_OF_ACTIVE_SCRIPT = ");
  put(Decimal(static_cast<long long>(count)));
  put(";\n");
}

}  // namespace

std::string ModuleName(std::string baseName) {
  baseName += ".lua";
  ReplaceAll(baseName, ".rpy", "");
  return baseName;
}

std::string FormatCharacterDefinition(const CharacterEntry& character) {
  // Names and expressions as the scan gives them, made fit for their quotes
  // where a plain copy would not be (a value that is fit stays as it is).
  const std::string name = MendQuotedValue(character.name);
  std::string text = "Orvane.CHARACTERS[\"" + name + "\"] = Character.new(\"" + name + "\", {\n";
  for (std::size_t k = 0; k < character.expressions.size(); ++k) {
    text += "\t\"" + DeclaredExpression(character.expressions[k]) + "\"";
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
  std::string text;
  text.reserve(512 + contents.entries.text.size() + EntryCount(contents.entries));
  PutScriptModule(moduleName, contents, positions, [&](std::string_view piece) { text += piece; });
  return text;
}

textfile::TextFileOutput PrepareScriptModule(const std::string& baseName, const ModuleContents& contents,
                                             const std::vector<LabelPosition>& positions) {
  const std::string moduleName = ModuleName(baseName);
  // The pieces go straight through the CR LF conversion into the file's buffer.
  textfile::TextFileOutput out = textfile::OpenTextFile("./output/" + moduleName);
  PutScriptModule(moduleName, contents, positions, [&](std::string_view piece) { textfile::PutText(out, piece); });
  textfile::FinishTextFile(out);
  return out;
}

bool WriteScriptModule(const std::string& baseName, const ModuleContents& contents,
                       const std::vector<LabelPosition>& positions) {
  textfile::TextFileOutput out = PrepareScriptModule(baseName, contents, positions);
  return textfile::CommitTextFile(out);
}

}  // namespace scriptfold
