/*
 * Gathers from a Ren'Py game folder what assets are looked up in, line by line and without parsing
 * the scripts as a whole. ReadGameContents lists the files, then hands each line of the .rpy
 * scripts it can load to ReadContentsLine, which offers it to the readers for images, audio names
 * and the game's size. They all write to one GameContents: images and audio names are appended,
 * repeats included, while a later size replaces an earlier one, so the order of files and lines
 * counts.
 */
#include "scriptfold/assets/game_contents.h"

#include <charconv>

#include "scriptfold/load/text_input.h"
#include "scriptfold/setup/game_images.h"
#include "scriptfold/setup/folder_walk.h"
#include "scriptfold/setup/game_definitions.h"

namespace scriptfold {

namespace fs = std::filesystem;

namespace {

bool AnyFile(std::string_view) { return true; }

// Gives the whole number that `text` starts with (blanks before it skipped), or 0.
unsigned NumberAt(std::string_view text) {
  text = text.substr(SkipWhiteSpace(text));
  unsigned value = 0;
  // from_chars leaves value alone when there is no digit or the number does not fit, so both cases
  // give 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Gives nothing; reads "image NAME = VALUE", "layeredimage NAME:" or
// "image NAME:" (an ATL block, whose value stays empty).
void ReadImageLine(std::string_view text, std::string_view path, std::uint32_t number, GameContents& contents) {
  ImageStatement statement = ReadImageStatement(text);
  if (statement.name.empty() || !(statement.composed || statement.assigned)) return;
  ImageDefinition image;
  image.name = std::move(statement.name);
  image.value = std::move(statement.value);
  image.layered = statement.layered;
  image.path = std::string(path);
  image.line = number;
  contents.images.push_back(std::move(image));
}

// Gives nothing; reads "define audio.NAME = "FILE"".
void ReadAudioName(std::string_view text, GameContents& contents) {
  if (!text.starts_with("define ")) return;
  text = text.substr(SkipWhiteSpace(text, 7));
  if (!text.starts_with("audio.")) return;
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return;
  std::string file;
  if (!ParseNameLiteral(text.substr(equals + 1), file)) return;
  // In "audio.theme = ..." the "=" is at 12, so the 6 characters from 6 on are "theme " and
  // trimming gives "theme". The "audio." checked above keeps equals - 6 from going below 0.
  contents.audioNames.emplace_back(std::string(TrimWhiteSpace(text.substr(6, equals - 6))), std::move(file));
}

// Gives nothing; reads the game's size from gui.init(W, H) or config.screen_width / screen_height.
void ReadSize(std::string_view text, GameContents& contents) {
  if (const std::size_t init = text.find("gui.init("); init != std::string_view::npos) {
    const std::string_view arguments = text.substr(init + 9);
    const unsigned width = NumberAt(arguments);
    const unsigned height = NumberAt(arguments.substr(std::min(arguments.size(), arguments.find(',') + 1)));
    // Both or neither: an argument that does not start with a number leaves the size as it was.
    if (width > 0 && height > 0) contents.width = width, contents.height = height;
  }
  for (auto [key, field] : {std::pair{std::string_view("config.screen_width"), &GameContents::width},
                            std::pair{std::string_view("config.screen_height"), &GameContents::height}}) {
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) continue;
    const std::string_view rest = text.substr(SkipWhiteSpace(text, at + key.size()));
    // Only an assignment counts; a comparison with "==" or a mere use of the name is passed over.
    if (!rest.starts_with('=') || rest.starts_with("==")) continue;
    if (const unsigned value = NumberAt(rest.substr(1)); value > 0) contents.*field = value;
  }
}

}  // namespace

void ReadContentsLine(std::string_view line, std::string_view path, std::uint32_t number, GameContents& contents) {
  const std::string_view text = line.substr(SkipWhiteSpace(line));
  if (text.empty() || text[0] == '#') return;
  ReadImageLine(text, path, number, contents);
  ReadAudioName(text, contents);
  if (text.find("gui.init(") != std::string_view::npos || text.find("config.screen_") != std::string_view::npos) {
    ReadSize(text, contents);
  }
}

GameContents ReadGameContents(const fs::path& folder) {
  GameContents contents;
  contents.files = FindFiles(folder, AnyFile, true);
  for (const std::string& path : contents.files) {
    if (!path.ends_with(".rpy")) continue;
    ScriptLines script;
    // A script that cannot be loaded adds no definitions but stays in files.
    if (LoadScriptFile((folder / path).string(), script).status != LoadStatus::Read) continue;
    for (std::size_t k = 0; k < script.lines.size(); ++k) {
      // Without numbers the lines count from 1 without gaps; otherwise numbers must have an entry
      // for each line.
      ReadContentsLine(script.lines[k], path,
                       script.numbers.empty() ? static_cast<std::uint32_t>(k + 1) : script.numbers[k], contents);
    }
  }
  return contents;
}

}  // namespace scriptfold
