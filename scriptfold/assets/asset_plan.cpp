#include "scriptfold/assets/asset_plan.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/base/words.h"
#include "scriptfold/setup/game_definitions.h"

namespace scriptfold {

namespace {

// Gives the image name `name` as a lookup key: the tag, then the attributes
// sorted, as Ren'Py picks an image by its attributes in any order.
std::string ImageKey(std::string_view name) {
  std::vector<std::string> words;
  for (std::string& word : SplitAt(name, ' ')) {
    if (!word.empty()) words.push_back(std::move(word));
  }
  if (words.empty()) return {};
  std::sort(words.begin() + 1, words.end());
  std::string key = words[0];
  for (std::size_t k = 1; k < words.size(); ++k) key += ' ' + words[k];
  return key;
}

// Gives the extension of the file name at the end of `path`, in lower case
// and with its dot ("" without one).
std::string ExtensionOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot <= start) return {};
  return AsciiLower(path.substr(dot));
}

// Gives the file name at the end of `path` without its extension.
std::string_view StemOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

bool IsPictureExtension(std::string_view extension) {
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".webp";
}

// The game's files and images, as the plan looks them up.
struct GameIndex {
  std::unordered_set<std::string_view> files;
  std::unordered_map<std::string, std::string_view> filesIgnoringCase;  // each path in lower case: its first spelling
  std::unordered_map<std::string, std::string_view> pictures;           // each image key of a file under images/
  std::unordered_map<std::string, std::size_t> definitions;             // each image key of an image statement
  std::unordered_map<std::string, std::size_t> layeredTags;             // each tag of a layeredimage
  std::unordered_map<std::string, std::string_view>
      audioStems;  // each file name under audio/, in lower case, without extension
  std::unordered_map<std::string_view, std::string_view> audioNames;  // define audio.NAME = FILE
};

GameIndex IndexGame(const GameContents& game) {
  GameIndex index;
  for (const std::string& file : game.files) {
    index.files.insert(file);
    index.filesIgnoringCase.try_emplace(AsciiLower(file), file);
    if (file.starts_with("images/") && IsPictureExtension(ExtensionOf(file))) {
      index.pictures.try_emplace(ImageKey(AsciiLower(StemOf(file))), file);
    }
    if (file.starts_with("audio/")) index.audioStems.try_emplace(AsciiLower(StemOf(file)), file);
  }
  for (std::size_t k = 0; k < game.images.size(); ++k) {
    const ImageDefinition& image = game.images[k];
    if (image.layered) index.layeredTags.try_emplace(ImageKey(image.name), k);
    index.definitions.try_emplace(ImageKey(image.name), k);
  }
  for (const auto& [name, file] : game.audioNames) index.audioNames.try_emplace(name, file);
  return index;
}

// A game file found for a name: as written, or only when case is ignored.
struct FoundFile {
  std::string_view file;  // empty when the game has none
  bool caseOnly = false;
};

FoundFile FindFile(const GameIndex& index, std::string_view path) {
  if (auto exact = index.files.find(path); exact != index.files.end()) return {*exact, false};
  if (auto other = index.filesIgnoringCase.find(AsciiLower(path)); other != index.filesIgnoringCase.end()) {
    return {other->second, true};
  }
  return {};
}

// What the plan has made so far.
struct Planning {
  const GameIndex& index;
  const GameContents& game;
  std::string_view gameFolder;
  AssetPlan plan;
  std::unordered_map<std::string, std::string> destinations;  // each destination: the source it is written from
  std::unordered_set<std::string> byHandSeen;
  std::unordered_set<std::string> judged;  // each asset judged so far, by kind and engine name
};

std::string JudgedKey(const AssetUse& use) {
  return std::to_string(static_cast<int>(use.kind)) + ':' + use.tag + '/' + use.engineName;
}

// Where a use stands, for its messages.
struct UseSite {
  std::string_view path;
  const AssetUse& use;
};

// Gives the statement of a use as the script writes it.
std::string StatementOf(const AssetUse& use) {
  switch (use.kind) {
    case AssetUseKind::Music:
      return "play music " + use.written;
    case AssetUseKind::Sound:
      return "play sound " + use.written;
    case AssetUseKind::Background:
      return "scene " + use.written;
    case AssetUseKind::Expression:
      return "show " + use.written;
  }
  return use.written;
}

void Say(Planning& planning, const UseSite& site, bool error, std::string_view text) {
  Diagnostics diagnostics;
  diagnostics.path = std::string(site.path);
  const std::string message = "'" + StatementOf(site.use) + "': " + std::string(text);
  if (error) {
    Error(diagnostics, site.use.line, message);
  } else {
    Warn(diagnostics, site.use.line, message);
  }
  planning.plan.messages += diagnostics.text;
}

// Gives the game file `file` under the game folder, as messages name it.
std::string InGame(const Planning& planning, std::string_view file) {
  return std::string(planning.gameFolder) + "/" + std::string(file);
}

// Gives true when `destination` stays inside the engine's folder: no empty,
// "." or ".." piece and no leading "/".
bool StaysInside(std::string_view destination) {
  for (const std::string& piece : SplitAt(destination, '/')) {
    if (piece.empty() || piece == "." || piece == "..") return false;
  }
  return true;
}

// Gives where the picture of an image use goes, without its extension.
std::string PictureStem(const AssetUse& use) {
  if (use.kind == AssetUseKind::Expression) return "characters/" + use.tag + "/" + use.engineName;
  return "backgrounds/" + use.engineName;
}

// Gives where a use's file goes in the engine's folder, without its extension.
std::string PlaceOf(const AssetUse& use) {
  if (use.kind == AssetUseKind::Music) return "music/" + use.engineName;
  if (use.kind == AssetUseKind::Sound) return "sfx/" + use.engineName;
  return PictureStem(use);
}

// Gives nothing; adds `job` unless its destination was planned before
// (warned when from another source) or would leave the engine's folder.
void AddJob(Planning& planning, const UseSite& site, AssetJob job) {
  job.script = std::string(site.path);
  job.line = site.use.line;
  job.statement = StatementOf(site.use);
  const std::string source = job.action == AssetAction::Colour ? "a colour" : InGame(planning, job.source);
  auto [where, isNew] = planning.destinations.try_emplace(job.destination, source);
  if (isNew) return planning.plan.jobs.push_back(std::move(job));
  if (where->second != source) {
    Say(planning, site, false,
        job.destination + " would be written from " + source + ", but another use writes it from " + where->second +
            ", which is kept; give the two different names");
  }
}

// Gives nothing; names a missing asset.
void Missing(Planning& planning, const UseSite& site, std::string_view text) {
  ++planning.plan.missing;
  Say(planning, site, true, text);
}

// Gives nothing; names the game file that matches `asked` only when case is ignored.
void CaseMismatch(Planning& planning, const UseSite& site, std::string_view asked, std::string_view found,
                  std::string_view destination) {
  ++planning.plan.missing;
  Say(planning, site, true,
      "the game has no " + InGame(planning, asked) + ", only " + InGame(planning, found) +
          ", whose name differs in case (Ren'Py finds it only where case does not count); " + std::string(destination) +
          " is written from it; rename the game's file to match the script, or the script to match the file");
}

}  // namespace

std::string_view ReadAudioPrefix(std::string_view file, AudioClip& clip, std::string& notCarried) {
  if (!file.starts_with('<')) return file;
  const std::size_t close = file.find('>');
  if (close == std::string_view::npos) return file;
  const std::vector<std::string> words = SplitAt(file.substr(1, close - 1), ' ');
  std::vector<std::string_view> pieces;
  for (const std::string& word : words) {
    if (!word.empty()) pieces.push_back(word);
  }
  for (std::size_t k = 0; k < pieces.size(); k += 2) {
    const std::string_view key = pieces[k];
    const std::string_view value = k + 1 < pieces.size() ? pieces[k + 1] : std::string_view();
    double seconds = -1;
    const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    const bool number = status == std::errc() && end == value.data() + value.size() && seconds >= 0;
    if (number && key == "from") {
      clip.from = seconds;
    } else if (number && key == "to") {
      clip.to = seconds;
    } else {
      if (!notCarried.empty()) notCarried += ' ';
      notCarried += std::string(key) + (value.empty() ? "" : " " + std::string(value));
    }
  }
  return file.substr(close + 1);
}

bool ReadColour(std::string_view text, Rgba& colour) {
  if (!text.starts_with('#')) return false;
  const std::string_view digits = text.substr(1);
  const bool shortForm = digits.size() == 3 || digits.size() == 4;
  if (!shortForm && digits.size() != 6 && digits.size() != 8) return false;
  const std::size_t width = shortForm ? 1 : 2;
  std::uint8_t parts[4] = {0, 0, 0, 255};
  for (std::size_t k = 0; k * width < digits.size(); ++k) {
    unsigned value = 0;
    const char* start = digits.data() + k * width;
    const auto [end, status] = std::from_chars(start, start + width, value, 16);
    if (status != std::errc() || end != start + width) return false;
    parts[k] = static_cast<std::uint8_t>(shortForm ? value * 17 : value);
  }
  colour = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

namespace {

// Gives the file that the play word `word` names: the text between its
// quotes, or the file of Ren'Py's audio name (define audio.NAME, else a
// file game/audio/NAME.*); empty when the game names none.
std::string AudioFileOf(const Planning& planning, std::string_view word, bool& caseOnlyName) {
  if (word.size() >= 2 && (word.front() == '"' || word.front() == '\'') && word.back() == word.front()) {
    return std::string(word.substr(1, word.size() - 2));
  }
  std::string_view name = word;
  if (name.starts_with("audio.")) name.remove_prefix(6);
  if (auto defined = planning.index.audioNames.find(name); defined != planning.index.audioNames.end()) {
    return std::string(defined->second);
  }
  // Ren'Py names the files of game/audio/ by their names in lower case.
  const std::string lower = AsciiLower(name);
  auto file = planning.index.audioStems.find(lower);
  if (file == planning.index.audioStems.end()) return {};
  caseOnlyName = lower != name;
  return std::string(file->second);
}

void PlanSound(Planning& planning, const UseSite& site) {
  const AssetUse& use = site.use;
  AssetJob job;
  job.action = AssetAction::Sound;
  job.destination = (use.kind == AssetUseKind::Music ? "music/" : "sfx/") + use.engineName + ".ogg";
  bool caseOnlyName = false;
  const std::string named = AudioFileOf(planning, use.written, caseOnlyName);
  if (named.empty()) {
    return Missing(planning, site,
                   "the game has no file for it (no define audio." + use.written + " and no " +
                       InGame(planning, "audio/" + use.written) + ".*), so " + job.destination + " is not written");
  }
  std::string notCarried;
  const std::string_view file = ReadAudioPrefix(named, job.clip, notCarried);
  if (!notCarried.empty()) {
    Say(planning, site, false,
        "'<" + notCarried + ">' is not carried: " + job.destination + " holds the sound without it");
  }
  const FoundFile found = FindFile(planning.index, file);
  if (found.file.empty()) {
    return Missing(planning, site,
                   "the game has no " + InGame(planning, file) + ", so " + job.destination + " is not written");
  }
  if (found.caseOnly || caseOnlyName)
    CaseMismatch(planning, site, caseOnlyName ? "audio/" + use.written : std::string(file), found.file,
                 job.destination);
  job.source = std::string(found.file);
  AddJob(planning, site, std::move(job));
}

// Gives nothing; plans the copy or conversion of the picture `file`.
void PlanPictureFile(Planning& planning, const UseSite& site, std::string_view file) {
  const std::string extension = ExtensionOf(file);
  AssetJob job;
  job.source = std::string(file);
  job.action = extension == ".webp" ? AssetAction::Webp : AssetAction::Copy;
  job.destination = PictureStem(site.use) + (extension == ".jpg" || extension == ".jpeg" ? ".jpg" : ".png");
  if (!IsPictureExtension(extension)) {
    planning.plan.byHand.push_back(PictureStem(site.use) + ": " + InGame(planning, file) +
                                   " is no PNG, JPEG or WebP picture (" + StatementOf(site.use) + ")");
    return;
  }
  AddJob(planning, site, std::move(job));
}

void PlanColour(Planning& planning, const UseSite& site, Rgba colour) {
  AssetJob job;
  job.action = AssetAction::Colour;
  job.destination = PictureStem(site.use) + ".png";
  job.colour = colour;
  job.width = planning.game.width;
  job.height = planning.game.height;
  AddJob(planning, site, std::move(job));
}

// Gives nothing; lists an image that only a person can make, once per picture.
void ByHand(Planning& planning, const UseSite& site, const ImageDefinition& image) {
  const std::string picture = PictureStem(site.use);
  if (!planning.byHandSeen.insert(picture).second) return;
  const std::string attributes =
      site.use.written.substr(std::min(site.use.written.size(), site.use.written.find(' ') + 1));
  std::string what = image.layered         ? "layeredimage " + image.name
                     : image.value.empty() ? "image " + image.name + ": (an ATL block)"
                                           : "image " + image.name + " = " + image.value;
  if (what.size() > 80) what = what.substr(0, 77) + "...";
  planning.plan.byHand.push_back(picture + ": " + what + " (" + InGame(planning, image.path) + ":" +
                                 std::to_string(image.line) + "), attributes '" + attributes + "'");
}

// Gives the colour of a Solid(...) value, false when it gives none.
bool ReadSolid(std::string_view value, Rgba& colour) {
  std::string_view inside = TrimWhiteSpace(value.substr(6));
  std::string text;
  if (ParseNameLiteral(inside.substr(0, inside.find_first_of(",)")), text)) return ReadColour(text, colour);
  if (!inside.starts_with('(')) return false;
  unsigned parts[4] = {0, 0, 0, 255};
  std::size_t count = 0;
  for (const std::string& piece : SplitAt(inside.substr(1, inside.find(')') - 1), ',')) {
    if (count == 4 || std::from_chars(piece.data(), piece.data() + piece.size(), parts[count]).ec != std::errc()) {
      return false;
    }
    ++count;
  }
  if (count < 3) return false;
  colour = {static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
            static_cast<std::uint8_t>(parts[2]), static_cast<std::uint8_t>(parts[3])};
  return true;
}

// Gives nothing; plans the picture of an image that an image statement defines.
void PlanDefinedImage(Planning& planning, const UseSite& site, const ImageDefinition& image) {
  std::string text;
  Rgba colour;
  if (!image.layered && ParseNameLiteral(image.value, text)) {
    if (ReadColour(text, colour)) return PlanColour(planning, site, colour);
    // Ren'Py looks a file up in the game folder, then under images/.
    FoundFile found = FindFile(planning.index, text);
    if (found.file.empty()) found = FindFile(planning.index, "images/" + text);
    if (found.file.empty()) {
      return Missing(planning, site,
                     "the game has no " + InGame(planning, text) + ", the file of image '" + image.name + "' (" +
                         InGame(planning, image.path) + ":" + std::to_string(image.line) + ")");
    }
    if (found.caseOnly) CaseMismatch(planning, site, text, found.file, PictureStem(site.use));
    return PlanPictureFile(planning, site, found.file);
  }
  if (!image.layered && image.value.starts_with("Solid(") && ReadSolid(image.value, colour)) {
    return PlanColour(planning, site, colour);
  }
  ByHand(planning, site, image);
}

void PlanPicture(Planning& planning, const UseSite& site) {
  const std::string key = ImageKey(site.use.written);
  const GameIndex& index = planning.index;
  if (auto defined = index.definitions.find(key); defined != index.definitions.end()) {
    return PlanDefinedImage(planning, site, planning.game.images[defined->second]);
  }
  if (auto picture = index.pictures.find(key); picture != index.pictures.end()) {
    return PlanPictureFile(planning, site, picture->second);
  }
  if (key == "black") return PlanColour(planning, site, Rgba{0, 0, 0, 255});
  const std::string tag = key.substr(0, key.find(' '));
  if (auto layered = index.layeredTags.find(tag); layered != index.layeredTags.end()) {
    return ByHand(planning, site, planning.game.images[layered->second]);
  }
  // Ren'Py names a picture by its file name in lower case.
  if (auto picture = index.pictures.find(AsciiLower(key)); picture != index.pictures.end()) {
    CaseMismatch(planning, site, "images/" + site.use.written + ExtensionOf(picture->second), picture->second,
                 PictureStem(site.use));
    return PlanPictureFile(planning, site, picture->second);
  }
  Missing(planning, site,
          "the game has no picture of image '" + site.use.written + "' (no " +
              InGame(planning, "images/" + site.use.written) +
              ".png, .jpg, .jpeg or .webp, and no image statement), so " + PictureStem(site.use) + " is not written");
}

// Gives nothing; names each folder of the game that holds two names that
// differ only in case, once per pair.
void NameDoubleSpellings(const GameContents& game, std::string_view gameFolder, std::string& messages) {
  std::unordered_map<std::string, std::string> spellings;  // folder as spelled + name in lower case: the name
  for (const std::string& file : game.files) {
    for (std::size_t start = 0; start < file.size();) {
      const std::size_t slash = std::min(file.find('/', start), file.size());
      const std::string_view folder = std::string_view(file).substr(0, start == 0 ? 0 : start - 1);
      const std::string_view name = std::string_view(file).substr(start, slash - start);
      auto [first, isNew] = spellings.try_emplace(std::string(folder) + '/' + AsciiLower(name), name);
      if (!isNew && first->second != name && first->second != "\n") {
        const std::string place = std::string(gameFolder) + (folder.empty() ? "" : "/") + std::string(folder);
        messages += WarningText(place, 0,
                                "holds both '" + first->second + "' and '" + std::string(name) +
                                    "', names that differ only in case; the engine's folder tells them apart "
                                    "where Ren'Py may not: keep one");
        first->second = "\n";  // named once
      }
      start = slash + 1;
    }
  }
}

}  // namespace

AssetPlan PlanEngineFolder(const GameContents& game, std::string_view gameFolder,
                           const std::vector<ScriptAssetUses>& scripts) {
  const GameIndex index = IndexGame(game);
  Planning planning{index, game, gameFolder, {}, {}, {}, {}};
  NameDoubleSpellings(game, gameFolder, planning.plan.messages);
  for (const ScriptAssetUses& script : scripts) {
    for (const AssetUse& use : script.uses) {
      const UseSite site{script.path, use};
      // An asset that several modules use is judged once.
      if (!planning.judged.insert(JudgedKey(use)).second) continue;
      if (const std::string place = PlaceOf(use); !StaysInside(place)) {
        Missing(planning, site, place + " would lie outside the engine's folder; it is not written");
        continue;
      }
      if (use.kind == AssetUseKind::Music || use.kind == AssetUseKind::Sound) {
        PlanSound(planning, site);
      } else {
        PlanPicture(planning, site);
      }
    }
  }
  return std::move(planning.plan);
}

}  // namespace scriptfold
