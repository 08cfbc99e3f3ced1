#include "scriptfold/setup/game_images.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/load/text_input.h"
#include "scriptfold/setup/folder_walk.h"
#include "scriptfold/structure/script_structure.h"

namespace scriptfold {

namespace fs = std::filesystem;

namespace {

// The file extensions of the pictures Ren'Py names after their files.
constexpr std::array<std::string_view, 4> kPictureExtensions = {".jpg", ".jpeg", ".png", ".webp"};

// Gives the words of `text` cut at blanks, without empty ones.
LineList Words(std::string_view text) {
  LineList words;
  for (std::string& word : SplitAt(text, ' ')) {
    if (!word.empty()) words.push_back(std::move(word));
  }
  return words;
}

// Gives the tag and the sorted attributes `words` of an image, joined by blanks.
std::string ImageKey(std::string_view tag, const LineList& words) {
  std::string key(tag);
  for (const std::string& word : words) {
    key += ' ';
    key += word;
  }
  return key;
}

bool IsDirectory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// Gives true when `value` (what follows "=" in an image statement) is a plain colour.
bool IsColourValue(std::string_view value) {
  return value.starts_with("\"#") || value.starts_with("'#") || value.starts_with("Solid(");
}

// Gives true when `value` (what follows "=" in an image statement) composes other images.
bool IsComposedValue(std::string_view value) {
  for (std::string_view maker : {"Composite(", "ConditionSwitch(", "LayeredImageProxy(", "LiveComposite("}) {
    if (value.starts_with(maker)) return true;
  }
  return false;
}

// Gives the offset of the extension of the file name `name` (its last dot,
// not a leading one), or npos.
std::size_t ExtensionAt(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == 0 ? std::string_view::npos : dot;
}

// Gives true for the file name of a picture.
bool IsPictureName(std::string_view name) {
  const std::size_t dot = ExtensionAt(name);
  if (dot == std::string_view::npos) return false;
  const std::string extension = AsciiLower(name.substr(dot));
  return std::find(kPictureExtensions.begin(), kPictureExtensions.end(), extension) != kPictureExtensions.end();
}

// Gives nothing; adds the pictures under `images` (any depth) by their file names.
void ReadPictures(const fs::path& images, GameImages& into) {
  for (const std::string& path : FindFiles(images, IsPictureName, false)) {
    const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
    AddImage(into, AsciiLower(name.substr(0, ExtensionAt(name))), false);
  }
}

// Gives the tag of the image that a scene statement line shows ("bg" of
// "    scene bg uni with fade"), or the empty text for any other line.
std::string_view SceneTag(std::string_view line) {
  std::string_view text = line.substr(SkipWhiteSpace(line));
  if (!text.starts_with("scene ")) return {};
  text = text.substr(SkipWhiteSpace(text, 6));
  std::size_t end = 0;
  while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
  const std::string_view tag = text.substr(0, end);
  return tag == "expression" || tag == "onlayer" || tag == "with" ? std::string_view() : tag;
}

// Gives nothing; adds the statement `name`, registered at line `line` of
// `file`, to `own`, unless a statement of that name is there already.
void AddOwnStatement(OwnStatements& own, std::string name, const std::string& file, std::uint32_t line) {
  std::vector<OwnStatement>& named = own[name.substr(0, name.find(' '))];
  for (const OwnStatement& statement : named) {
    if (statement.name == name) return;
  }
  named.push_back({std::move(name), fs::path(file).lexically_normal().generic_string() + ":" + std::to_string(line)});
}

// Gives nothing; notes that the image of `image`, defined at line `line`
// of `file`, is composed (the first definition of a name counts).
void AddComposedImage(GameImages& images, const ImageStatement& image, const std::string& file, std::uint32_t line) {
  LineList words = SplitAt(image.name, ' ');
  const std::string tag = std::move(words.front());
  words.erase(words.begin());
  std::sort(words.begin(), words.end());
  images.composed.try_emplace(ImageKey(tag, words), ComposedImage{image.name,
                                                                  fs::path(file).lexically_normal().generic_string() +
                                                                      ":" + std::to_string(line),
                                                                  image.layered});
}

// Gives nothing; adds the image statements and scene tags of every script
// under `folder`, with `withStarts` its start statements, and its screens
// to `screens` when given: each script is loaded once for all of them.
void ReadImageStatements(const fs::path& folder, bool withStarts, GameImages& into, GameScreens* screens,
                         LoadedScripts* keep) {
  for (const std::string& path : FindGameScripts(folder)) {
    auto loaded = std::make_unique<LoadedScript>();
    const ScriptLines& script = loaded->script;
    const std::string named = (folder / path).string();
    loaded->result = LoadScriptFile(named, loaded->script);
    if (loaded->result.status != LoadStatus::Read) continue;
    for (std::size_t k = 0; k < script.lines.size(); ++k) {
      const std::string_view line = script.lines[k];
      std::string registered = ReadRegisteredStatement(line);
      if (!registered.empty()) AddOwnStatement(into.ownStatements, std::move(registered), named, script.numbers[k]);
      const ImageStatement image = ReadImageStatement(line);
      if (!image.name.empty()) AddImage(into, image.name, image.colour);
      if (image.composed) AddComposedImage(into, image, named, script.numbers[k]);
      const std::string_view tag = SceneTag(line);
      if (!tag.empty()) into.sceneTags.emplace(tag);
    }
    if (screens != nullptr) ReadScreens((folder / path).lexically_normal().generic_string(), script, *screens);
    if (withStarts) {
      Diagnostics unused;  // the script's own conversion warns, when it is listed
      std::vector<StartStatement> statements = ReadStartStatements(ReadStructure(script, unused));
      if (!statements.empty()) into.starts.push_back({named, path, std::move(statements)});
    }
    // A script of the run is handed to its conversion, not loaded again.
    if (keep != nullptr && IsWanted(*keep, named)) KeepLoaded(*keep, named, std::move(loaded));
  }
}

}  // namespace

namespace {

// Gives the folder above `place`, named as relatively as `place` is.
fs::path FolderAbove(const fs::path& place) {
  if (place.empty() || place == ".") return "..";
  if (place.filename() == "..") return place / "..";
  const fs::path parent = place.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

}  // namespace

fs::path FindGameFolder(const std::string& scriptPath, bool& hasImages) {
  hasImages = false;
  // Walked up as the file system has it, so that the folder a run starts in
  // (and those above it) count by their names too; each folder is named as
  // the script's path names it, so that messages stay as relative as the list.
  const fs::path own = fs::path(scriptPath).parent_path().lexically_normal();
  // A script of the run's own folder has an empty folder path, which
  // fs::absolute refuses: its folder is ".".
  fs::path place = own.empty() ? fs::path(".") : own;
  std::error_code error;
  const fs::path absolute = fs::absolute(place, error).lexically_normal();
  if (error) return {};
  fs::path named;
  for (fs::path folder = absolute;; folder = folder.parent_path(), place = FolderAbove(place)) {
    if (folder.filename().empty() && folder.has_relative_path()) folder = folder.parent_path();  // a trailing '/'
    if (IsDirectory(place / "images")) {
      hasImages = true;
      return place;
    }
    if (named.empty() && folder.filename() == "game") named = place;
    if (folder == folder.parent_path()) break;
  }
  return named;
}

ImageStatement ReadImageStatement(std::string_view line) {
  std::string_view text = line.substr(SkipWhiteSpace(line));
  for (std::string_view keyword : {std::string_view("image "), std::string_view("layeredimage ")}) {
    if (!text.starts_with(keyword)) continue;
    text = text.substr(SkipWhiteSpace(text, keyword.size()));
    const std::size_t end = std::min(text.find('='), text.find(':'));
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) return {};
    ImageStatement image;
    for (const std::string& word : SplitAt(TrimWhiteSpace(text.substr(0, end)), ' ')) {
      if (word.empty()) continue;
      if (!image.name.empty()) image.name += ' ';
      image.name += word;
    }
    image.layered = keyword.starts_with("layered");
    image.assigned = end != std::string_view::npos && text[end] == '=';
    if (image.assigned) image.value = TrimWhiteSpace(text.substr(end + 1));
    image.colour = image.assigned && IsColourValue(image.value);
    image.composed = image.layered || (!image.assigned && end != std::string_view::npos) ||
                     (image.assigned && IsComposedValue(image.value));
    return image;
  }
  return {};
}

std::string ReadRegisteredStatement(std::string_view line) {
  constexpr std::string_view kCall = "renpy.register_statement(";
  const std::size_t at = line.find(kCall);
  if (at == std::string_view::npos) return {};
  std::string_view text = line.substr(SkipWhiteSpace(line, at + kCall.size()));
  if (text.empty() || (text[0] != '"' && text[0] != '\'')) return {};
  const std::size_t close = text.find(text[0], 1);
  if (close == std::string_view::npos) return {};
  std::string name;
  for (const std::string& word : SplitAt(text.substr(1, close - 1), ' ')) {
    if (word.empty()) continue;
    if (!name.empty()) name += ' ';
    name += word;
  }
  return name;
}

const OwnStatement* FindOwnStatement(const OwnStatements& own, std::span<const std::string_view> words) {
  if (words.empty() || own.empty()) return nullptr;
  const auto found = own.find(std::string(words[0]));
  if (found == own.end()) return nullptr;
  const OwnStatement* longest = nullptr;
  std::size_t longestWords = 0;
  for (const OwnStatement& statement : found->second) {
    const LineList name = SplitAt(statement.name, ' ');
    if (name.size() > words.size() || name.size() <= longestWords) continue;
    if (std::equal(name.begin(), name.end(), words.begin())) {
      longest = &statement;
      longestWords = name.size();
    }
  }
  return longest;
}

void MarkOwnStatements(ScriptStructure& structure, const OwnStatements& own) {
  if (own.empty()) return;
  for (std::size_t i = 0; i < structure.statements.size();) {
    Statement& statement = structure.statements[i];
    if (FindOwnStatement(own, WordsOf(structure, i)) != nullptr) Mark(statement, StatementMark::OwnForm);
    const bool setUp = statement.kind == LineKind::NonStory || statement.kind == LineKind::PythonBlock;
    i = setUp ? statement.end : i + 1;
  }
}

void AddImage(GameImages& images, std::string_view name, bool colour) {
  LineList words = Words(name);
  if (words.empty()) return;
  std::string tag = std::move(words.front());
  words.erase(words.begin());
  std::sort(words.begin(), words.end());
  if (colour) images.colours.emplace(name);
  images.names.insert(ImageKey(tag, words));
  TagImages& tagImages = images.byTag[std::move(tag)];
  for (const std::string& word : words) tagImages.holding[word].push_back(tagImages.attributes.size());
  tagImages.attributes.push_back(std::move(words));
}

GameImages ReadGameImages(const fs::path& folder, bool hasImages, bool withStarts, GameScreens* screens,
                          LoadedScripts* keep) {
  GameImages images;
  images.foundFolder = hasImages;
  if (hasImages) ReadPictures(folder / "images", images);
  ReadImageStatements(folder, withStarts, images, screens, keep);
  // Ren'Py defines "black" itself, unless the game does.
  if (!images.byTag.contains("black")) AddImage(images, "black", true);
  return images;
}

fs::path GameFolderOfScripts(const LineList& scriptPaths, bool& hasImages) {
  std::unordered_set<std::string> looked;
  fs::path named;
  for (const std::string& path : scriptPaths) {
    if (path.find('\0') != std::string::npos) continue;  // it names no file (see ReadInput)
    if (!looked.insert(fs::path(path).parent_path().string()).second) continue;
    fs::path folder = FindGameFolder(path, hasImages);
    if (hasImages) return folder;
    if (named.empty()) named = std::move(folder);
  }
  hasImages = false;
  return named;
}

GameImages ReadImagesOfScripts(const LineList& scriptPaths, bool withStarts, GameScreens* screens,
                               LoadedScripts* keep) {
  bool hasImages = false;
  const fs::path folder = GameFolderOfScripts(scriptPaths, hasImages);
  if (!folder.empty()) return ReadGameImages(folder, hasImages, withStarts, screens, keep);
  GameImages images;
  AddImage(images, "black", true);  // Ren'Py's own
  const auto firstScript = std::find_if(scriptPaths.begin(), scriptPaths.end(),
                                        [](const std::string& path) { return path.find('\0') == std::string::npos; });
  if (firstScript == scriptPaths.end()) return images;
  const std::string own = fs::path(*firstScript).parent_path().string();
  images.note = WarningText(*firstScript, 0,
                            "no images of the game are read: neither the script's folder '" +
                                (own.empty() ? std::string(".") : own) +
                                "' nor a folder above it holds images/ or is named game, and no other folder is "
                                "searched; backgrounds are warned as no image of the game");
  return images;
}

const ComposedImage* FindComposedImage(const GameImages& images, std::string_view tag, std::string_view attributes) {
  if (images.composed.empty()) return nullptr;
  LineList asked = Words(attributes);
  std::sort(asked.begin(), asked.end());
  const std::string key = ImageKey(tag, asked);
  if (const auto found = images.composed.find(key); found != images.composed.end()) return &found->second;
  if (images.names.contains(key)) return nullptr;
  const auto layered = images.composed.find(std::string(tag));
  return layered != images.composed.end() && layered->second.layered ? &layered->second : nullptr;
}

ImageLookup LookUpImage(const GameImages& images, std::string_view tag, std::string_view attributes) {
  std::string name(tag);
  if (!attributes.empty()) {
    name += ' ';
    name += attributes;
  }
  if (images.colours.contains(name)) return ImageLookup::Colour;
  if (FindComposedImage(images, tag, attributes) != nullptr) return ImageLookup::Composed;
  const auto found = images.byTag.find(std::string(tag));
  if (found == images.byTag.end()) return ImageLookup::Unknown;
  LineList asked = Words(attributes);
  std::sort(asked.begin(), asked.end());
  if (asked.empty() || images.names.contains(ImageKey(tag, asked))) return ImageLookup::Picture;
  // Some image holding more attributes than asked for: only the images that
  // hold the rarest attribute asked for can be one.
  const TagImages& tagImages = found->second;
  const std::vector<std::size_t>* fewest = nullptr;
  for (const std::string& word : asked) {
    const auto holding = tagImages.holding.find(word);
    if (holding == tagImages.holding.end()) return ImageLookup::Unknown;
    if (fewest == nullptr || holding->second.size() < fewest->size()) fewest = &holding->second;
  }
  for (const std::size_t image : *fewest) {
    const LineList& has = tagImages.attributes[image];
    const bool all = std::all_of(asked.begin(), asked.end(), [&](const std::string& word) {
      return std::binary_search(has.begin(), has.end(), word);
    });
    if (all) return ImageLookup::Picture;
  }
  return ImageLookup::Unknown;
}

}  // namespace scriptfold
