#include "scriptfold/scanning/loss_scan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "scriptfold/base/text_markup.h"
#include "scriptfold/scanning/asset_scan.h"
#include "scriptfold/structure/statement_kinds.h"

namespace scriptfold {

namespace {

// How a kind that is warned once per script is said: "PREFIX'FIRST' IS
// (N COUNTED in this script, the first here): EFFECT; ADVICE".
struct LossText {
  LossKind kind;
  std::string_view prefix;
  std::string_view is;
  std::string_view counted;
  std::string_view effect;
  std::string_view advice;
  std::string_view plainAdvice;  // where the port has no flow of the story's variables, when it differs
};

constexpr std::string_view kPlainStep = "passes through as a plain step";

constexpr std::array<LossText, 12> kLossTexts = {{
    {LossKind::TextTag,
     "text tag ",
     "is shown as written",
     "time(s)",
     "the engine reads no Ren'Py text tags",
     "take it out of the text, or make the engine's text display read it",
     {}},
    {LossKind::Interpolation, "", "is shown as written, not as the variable's value", "variable(s) in brackets",
     "the engine fills in no variables",
     "have it show the variable's value from STORE there (Flow.lua holds the game's variables), or write the "
     "text out",
     "write the text out, or have the engine fill in the variable"},
    {LossKind::Transition,
     "transition ",
     "is not carried",
     "transition(s)",
     "the port changes the background and hides characters at once; only the show of a character takes a "
     "transition",
     "where it matters, give the engine's ChangeBackground or ClearCharacter a transition",
     {}},
    {LossKind::Stop,
     "",
     kPlainStep,
     "time(s)",
     "the port stops no sound, so a track plays on",
     "where the silence matters, play a silent track there (play music \"silence.ogg\")",
     {}},
    {LossKind::Queue,
     "",
     kPlainStep,
     "time(s)",
     "nothing is queued",
     "play the track with 'play music' where it should start",
     {}},
    {LossKind::Channel,
     "",
     kPlainStep,
     "time(s)",
     "the port plays the music and sound channels only",
     "write 'play sound' for an effect, 'play music' for a track",
     {}},
    {LossKind::Voice,
     "",
     kPlainStep,
     "time(s)",
     "the port plays no voice",
     "to keep a voice line, play its file with 'play sound' before the line",
     {}},
    {LossKind::Pause,
     "",
     kPlainStep,
     "time(s)",
     "the port does not wait",
     "where the wait matters, put a line there that the player clicks through",
     {}},
    {LossKind::OwnSpeaker,
     "",
     "is a character of Ren'Py's own and no short name of charnames.txt",
     "line(s)",
     "its lines pass through as plain steps and are not shown",
     "list it in charnames.txt, with an empty line at its place in charnames_fixed.txt, to show them as narration",
     {}},
    {LossKind::Screen,
     "",
     kPlainStep,
     "time(s)",
     "the port shows no screens",
     "build what the screen shows in the engine",
     {}},
    // Its effect and advice are the statement's own (kStatementLosses).
    {LossKind::Statement, "", kPlainStep, "time(s)", {}, {}, {}},
    {LossKind::Atl,
     "the ATL block of ",
     "is not carried",
     "block(s)",
     "the port shows the image where it ends up, without moving, zooming or fading it",
     "where the motion matters, build it in the engine",
     {}},
}};

// What is said of a statement the port has no form for, by its keyword.
struct StatementLoss {
  std::string_view keyword;
  std::string_view effect;
  std::string_view advice;
};

constexpr std::array<StatementLoss, 3> kStatementLosses = {{
    {"camera", "the port moves and transforms no camera", "where the view matters, make it part of the pictures"},
    {"window", "the port neither shows nor hides the text window by itself",
     "where an empty screen matters, have the engine hide its text window there"},
    // Any other keyword.
    {{},
     "the port knows no statement of that name",
     "if the game registers it (renpy.register_statement), do in the engine what it does"},
}};

// Gives what is said of the statement of `keyword`.
const StatementLoss& StatementLossOf(std::string_view keyword) {
  for (const StatementLoss& row : kStatementLosses) {
    if (row.keyword == keyword) return row;
  }
  return kStatementLosses.back();
}

// A kind met in the script: where first, and how often.
struct KindNote {
  LossKind kind;
  std::string first;
  std::uint32_t line;
  std::size_t count;
  std::string registered;  // a statement of the game's own: where the game registers it
};

// A composed image the script shows: where first, and each attribute set
// shown with the picture of the engine's folder that stands for it.
struct ComposedUse {
  const ComposedImage* image;
  std::uint32_t line;
  std::vector<std::string> pictures;  // "'sylvie smile' as characters/sylvie/smile.png"
  std::unordered_set<std::string> shown;
};

// What the scan of one script has found so far.
struct LossNotes {
  const ReadingRules& rules;
  bool coloursMade;  // the engine's folder holds a picture of each colour background, preloaded
  ScriptCounts& counts;
  std::vector<KindNote> kinds;
  std::unordered_map<std::string, std::size_t> kindIndex;    // by kind and key: its place in `kinds`
  std::vector<std::pair<std::uint32_t, std::string>> named;  // the audio files' and backgrounds' warnings
  std::unordered_set<std::string> namesSeen;
  std::vector<TextMarkup> markup;  // reused from text to text
  // The composed images shown, in order of first use, each with the
  // attribute sets shown and the engine's pictures for them.
  std::vector<ComposedUse> composed;
};

std::size_t& Counted(ScriptCounts& counts, LossKind kind) { return counts.losses[static_cast<std::size_t>(kind)]; }

// Gives nothing; notes one loss of `kind`: warned once per `key` of the
// kind, with `first` (how the script writes it) and `line` of its first time.
KindNote& Note(LossNotes& notes, LossKind kind, std::string_view key, std::string_view first, std::uint32_t line) {
  ++Counted(notes.counts, kind);
  std::string index = std::to_string(static_cast<int>(kind));
  index += ':';
  index += key;
  const auto [place, isNew] = notes.kindIndex.try_emplace(std::move(index), notes.kinds.size());
  if (isNew) notes.kinds.push_back({kind, std::string(first), line, 0, {}});
  ++notes.kinds[place->second].count;
  return notes.kinds[place->second];
}

// Gives true for a word that is a string literal.
bool IsStringWord(std::string_view word) { return !word.empty() && (word[0] == '"' || word[0] == '\''); }

// Gives nothing; notes the text tags and variables of the shown text `text`.
void NoteMarkup(LossNotes& notes, std::string_view text, std::uint32_t line) {
  if (!HoldsEither(text, '{', '[')) return;
  notes.markup.clear();
  FindTextMarkup(text, notes.markup);
  for (const TextMarkup& markup : notes.markup) {
    if (markup.variable) {
      Note(notes, LossKind::Interpolation, {}, markup.text, line);
    } else {
      Note(notes, LossKind::TextTag, markup.kind, markup.text, line);
    }
  }
}

// Gives the file extension of `file`'s own name in lower case ("" without one).
std::string LowerExtension(std::string_view file) {
  const std::size_t slash = file.rfind('/');
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return AsciiLower(file.substr(dot));
}

// Gives nothing; warns once about the quoted file `word` of "play CHANNEL"
// (music or sound) when the module opens another file than it names.
void NoteAudio(LossNotes& notes, std::string_view channel, std::string_view word, std::uint32_t line) {
  if (word.size() < 2 || word.front() != '"' || word.back() != '"') return;
  const std::string_view file = word.substr(1, word.size() - 2);
  const std::string name = AssetName(word, notes.rules.layout);
  if (name.size() + 4 == file.size() && file.starts_with(name) && file.ends_with(".ogg")) return;
  std::string statement = "play " + std::string(channel) + " " + std::string(word);
  if (!notes.namesSeen.insert(statement).second) return;
  ++Counted(notes.counts, LossKind::AudioFile);
  const std::string opened = "app0:/" + std::string(channel == "music" ? "music/" : "sfx/") + name + ".ogg";
  std::string text = "'" + statement + "': ";
  if (LowerExtension(file) != ".ogg") {
    text += "the engine plays Ogg files only, and the module opens " + opened + "; convert " + std::string(file) +
            " to Ogg Vorbis and put it there";
  } else {
    text += "the module opens " + opened + ", not " + std::string(file) + "; put the file there under that name";
  }
  if (!notes.rules.quotedFilesUsual) {
    const std::string bare(file.substr(0, file.size() - LowerExtension(file).size()));
    text += ", or name it without quotes and extension ('play " + std::string(channel) + " " + bare + "')";
  }
  notes.named.emplace_back(line, std::move(text));
}

// Gives what to do about a background named `image` in the script and
// `engineName` in the module, which is not a preloaded picture.
std::string BackgroundAdvice(ImageLookup found, bool preloaded, const std::string& image,
                             const std::string& engineName) {
  const std::string renamed = "images/bg " + engineName + ".png and write 'scene bg " + engineName + "'";
  switch (found) {
    case ImageLookup::Colour:
      return preloaded ? "; give the engine a picture of that colour as its background '" + engineName + "'"
                       : "; make a picture of that colour, save it as " + renamed;
    case ImageLookup::Unknown:
      return preloaded ? "; add the picture as images/" + image + ".png (or .jpg, .webp), or correct the name"
                       : "; add the picture as " + renamed + ", or correct the name";
    case ImageLookup::Composed:  // warned with its other uses (NoteComposedUse)
    case ImageLookup::Picture:
      break;
  }
  return "; rename the picture to " + renamed;
}

// A background that a scene statement shows, as the game and the module name it.
struct SceneImage {
  std::string image;       // tag and attributes: "bg harbour"
  std::string engineName;  // what the module changes the background to: "harbour"
  bool preloaded = false;  // the module preloads it
  ImageLookup found = ImageLookup::Picture;
};

// Gives the background `image` that the scene statement of `words` shows;
// it is looked up among the game's `images`, when there are any.
SceneImage ReadSceneImage(std::span<const std::string_view> words, const ShownImage& shown, std::string image,
                          const ReadingRules& rules, const GameImages* images) {
  SceneImage scene;
  scene.image = std::move(image);
  const bool attributes = rules.images == ImageReading::Attributes;
  if (!attributes) {
    scene.engineName = words.size() >= 3 ? words[2] : words[1];
  } else {
    scene.engineName = shown.attributes.empty() ? std::string(shown.tag) : shown.attributes;
  }
  scene.preloaded =
      words.size() >= 3 && CollectsSecondWord(AssetKind::Background, words[1]) && (!attributes || !shown.attributes.empty());
  const bool black = shown.tag == "black" && shown.attributes.empty();
  if (black && (images == nullptr || images->colours.contains("black"))) {
    scene.found = ImageLookup::Colour;
  } else if (images != nullptr) {
    scene.found = LookUpImage(*images, shown.tag, shown.attributes);
  }
  return scene;
}

// Gives nothing; notes that statement `keyword` (show or scene) at `line`
// shows the composed `image` as `name` (tag and attributes), for which the
// engine's folder needs `picture`.
void NoteComposedUse(LossNotes& notes, const ComposedImage& image, std::string_view keyword, const std::string& name,
                     const std::string& picture, std::uint32_t line) {
  auto found = std::find_if(notes.composed.begin(), notes.composed.end(),
                            [&](const ComposedUse& use) { return use.image == &image; });
  if (found == notes.composed.end()) {
    ++Counted(notes.counts, LossKind::Background);
    found = notes.composed.insert(notes.composed.end(), {&image, line, {}, {}});
  }
  std::string shown = std::string(keyword) + " " + name;
  if (!found->shown.insert(shown).second) return;
  found->pictures.push_back("'" + shown + "' as " + picture);
}

// Gives the warning about a composed image the script shows.
std::string ComposedText(const ComposedUse& use) {
  std::string text = "'" + use.image->name + "' is " + (use.image->layered ? "a layered image" : "a composed image") +
                     " (" + use.image->where + "), which the engine cannot compose: it needs one flat picture for each "
                     "attribute set the port shows; draw ";
  for (std::size_t k = 0; k < use.pictures.size(); ++k) {
    if (k > 0) text += ", ";
    text += use.pictures[k];
  }
  return text;
}

// Gives the warning about a background that is no preloaded picture.
std::string BackgroundText(const SceneImage& scene, bool foundFolder) {
  std::string text = "'scene " + scene.image + "'";
  if (scene.found == ImageLookup::Colour) text += " shows a colour, not a picture";
  if (scene.found == ImageLookup::Unknown) {
    text +=
        " names no image of the game (no images/" + scene.image + ".png, .jpg, .jpeg or .webp, and no image statement";
    text += foundFolder ? ")" : "; no images/ folder was found above the script)";
  }
  if (!scene.preloaded) {
    text += scene.found == ImageLookup::Picture ? ": " : ", and ";
    text += "the module changes the background to '" + scene.engineName + "' without preloading it";
    if (scene.found == ImageLookup::Picture) text += ", since it preloads only images tagged bg or ev";
  }
  return text + BackgroundAdvice(scene.found, scene.preloaded, scene.image, scene.engineName);
}

// Gives nothing; warns once about the background that the scene statement
// of `words` shows when it is a colour, no image of the game (looked up only
// with `images`) or not preloaded.
void NoteBackground(LossNotes& notes, std::span<const std::string_view> words, const GameImages* images,
                    std::uint32_t line) {
  const ShownImage shown = ReadShownImage(words);
  if (shown.tag.empty() || shown.tag == "expression" || IsStringWord(shown.tag)) return;
  // Each image is looked up once, at its first scene.
  std::string image(shown.tag);
  if (!shown.attributes.empty()) image += ' ' + shown.attributes;
  if (!notes.namesSeen.insert("scene " + image).second) return;
  const SceneImage scene = ReadSceneImage(words, shown, std::move(image), notes.rules, images);
  if (scene.found == ImageLookup::Colour && notes.coloursMade) return;
  if (scene.found == ImageLookup::Composed) {
    return NoteComposedUse(notes, *FindComposedImage(*images, shown.tag, shown.attributes), "scene", scene.image,
                           "backgrounds/" + scene.engineName + ".png", line);
  }
  if (scene.found == ImageLookup::Picture && scene.preloaded) return;
  ++Counted(notes.counts, LossKind::Background);
  notes.named.emplace_back(line, BackgroundText(scene, images != nullptr && images->foundFolder));
}

// Gives the warning of a kind warned once per script.
std::string KindMessage(const KindNote& note, const ReadingRules& rules) {
  const LossText* text = &kLossTexts[0];
  for (const LossText& row : kLossTexts) {
    if (row.kind == note.kind) text = &row;
  }
  std::string message(text->prefix);
  message += "'" + note.first + "' ";
  message += note.registered.empty() ? std::string(text->is)
                                     : "is a statement of the game's own, registered in " + note.registered;
  if (note.count == 1) {
    message += " (once in this script): ";
  } else {
    message += " (" + std::to_string(note.count) + " ";
    message += text->counted;
    message += " in this script, the first here): ";
  }
  if (!note.registered.empty()) return message + "the port passes it through as a plain step; do in the engine what it does";
  if (note.kind == LossKind::Statement) {
    const StatementLoss& loss = StatementLossOf(note.first);
    return message + std::string(loss.effect) + "; " + std::string(loss.advice);
  }
  message += text->effect;
  message += "; ";
  message += !rules.flow && !text->plainAdvice.empty() ? text->plainAdvice : text->advice;
  return message;
}

// Gives nothing; adds the warnings of everything noted, in line order.
void WarnNotes(LossNotes& notes, Diagnostics& diagnostics) {
  for (const KindNote& note : notes.kinds) notes.named.emplace_back(note.line, KindMessage(note, notes.rules));
  for (const ComposedUse& use : notes.composed) notes.named.emplace_back(use.line, ComposedText(use));
  std::stable_sort(notes.named.begin(), notes.named.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [line, text] : notes.named) Warn(diagnostics, line, text);
}

// Gives the first `count` words joined by one blank.
std::string FirstWords(std::span<const std::string_view> words, std::size_t count) {
  std::string text;
  for (std::size_t k = 0; k < count && k < words.size(); ++k) {
    if (k > 0) text += ' ';
    text += words[k];
  }
  return text;
}

// The statements that pass through as plain steps, with how many of their
// words name them in a warning.
struct StepLoss {
  std::string_view keyword;
  LossKind kind;
  std::size_t named;
};

constexpr std::array<StepLoss, 4> kStepLosses = {{
    {"stop", LossKind::Stop, 2},
    {"queue", LossKind::Queue, 2},
    {"voice", LossKind::Voice, 1},
    {"pause", LossKind::Pause, 1},
}};

// The scan of a script read in blocks.
struct BlockScan {
  LossNotes& notes;
  const ScriptStructure& structure;
  const CharacterNameTable& names;
  const GameImages* images;
  std::vector<bool> transitionTaken;  // by statement: a "with" statement whose transition a show takes
};

// Gives nothing; notes the shown text of a say statement (or a menu's
// caption or choice): its string words from the first on, up to the first
// word that is none (a clause, a choice's condition).
void NoteSpeech(BlockScan& scan, std::span<const std::string_view> words, std::uint32_t line) {
  std::size_t k = 0;
  while (k < words.size() && !IsStringWord(words[k])) ++k;
  for (; k < words.size() && IsStringWord(words[k]); ++k) NoteMarkup(scan.notes, words[k], line);
}

// Gives nothing; notes a transition that a scene or hide statement's own
// "with" clause, or a "with" statement that no show takes, asks for.
void NoteTransition(BlockScan& scan, std::string_view transition, std::uint32_t line) {
  if (transition.empty() || transition == "None") return;
  Note(scan.notes, LossKind::Transition, {}, transition, line);
}

// Gives true when statement `i` was noted as a statement that passes through.
bool NoteStep(BlockScan& scan, std::size_t i, std::span<const std::string_view> words) {
  const Statement& statement = scan.structure.statements[i];
  const std::string_view keyword = KeywordOf(statement);
  for (const StepLoss& step : kStepLosses) {
    if (keyword != step.keyword) continue;
    Note(scan.notes, step.kind, {}, FirstWords(words, step.named), statement.line);
    return true;
  }
  const bool screen = words.size() > 1 && words[1] == "screen";
  if ((keyword == "show" || keyword == "hide") && screen) {
    Note(scan.notes, LossKind::Screen, {}, FirstWords(words, 3), statement.line);
    return true;
  }
  if (keyword == "play" && words.size() > 1 && words[1] != "music" && words[1] != "sound") {
    Note(scan.notes, LossKind::Channel, {}, FirstWords(words, 2), statement.line);
    return true;
  }
  return false;
}

// Gives true when statement `i` is one the port has no form for (as its
// reader marked it, or one the game registers), and notes it.
bool NoteUnknownStatement(BlockScan& scan, std::size_t i) {
  const Statement& statement = scan.structure.statements[i];
  const OwnStatement* own = scan.images != nullptr && Has(statement, StatementMark::OwnForm)
                                ? FindOwnStatement(scan.images->ownStatements, WordsOf(scan.structure, i))
                                : nullptr;
  if (own != nullptr) {
    Note(scan.notes, LossKind::Statement, own->name, own->name, statement.line).registered = own->where;
    return true;
  }
  if (!Has(statement, StatementMark::UnknownForm)) return false;
  const std::string_view keyword = KeywordOf(statement);
  Note(scan.notes, LossKind::Statement, keyword, keyword, statement.line);
  return true;
}

// Gives nothing; notes the show of `words` when it shows a composed image:
// the engine shows a character's expression TAG ATTRIBUTES as its picture
// characters/TAG/ATTRIBUTES.png.
void NoteComposedShow(BlockScan& scan, std::span<const std::string_view> words, std::uint32_t line) {
  if (scan.images == nullptr) return;
  const ShownImage shown = ReadShownImage(words);
  if (shown.tag.empty()) return;
  const ComposedImage* image = FindComposedImage(*scan.images, shown.tag, shown.attributes);
  if (image == nullptr) return;
  std::string name(shown.tag);
  if (!shown.attributes.empty()) name += ' ' + shown.attributes;
  const std::string expression = shown.attributes.empty() ? std::string(shown.tag) : shown.attributes;
  NoteComposedUse(scan.notes, *image, "show", name,
                  "characters/" + std::string(shown.tag) + "/" + expression + ".png", line);
}

// Gives nothing; notes the text said in the flat layout's line `line`: what
// stands from its first double quote to its last.
void NoteSaidLine(LossNotes& notes, std::string_view line, std::uint32_t number) {
  const std::string_view text = line.substr(SkipWhiteSpace(line));
  const std::size_t quote = text.find('"');
  NoteMarkup(notes, text.substr(quote, text.rfind('"') - quote + 1), number);
}

// Gives nothing; notes what a Ren'Py statement `i` loses besides its audio
// file and background: the statements that pass through, a composed image
// shown, the transitions no show takes and the ATL blocks.
void NoteStoryLosses(BlockScan& scan, std::size_t i, std::span<const std::string_view> words) {
  const Statement& statement = scan.structure.statements[i];
  const std::string_view keyword = KeywordOf(statement);
  if (NoteStep(scan, i, words)) return;
  if (keyword == "show") NoteComposedShow(scan, words, statement.line);
  if (keyword == "scene" || keyword == "hide") NoteTransition(scan, ReadShownImage(words).with, statement.line);
  if ((keyword == "show" || keyword == "scene") && HasBlock(scan.structure, i)) {
    Note(scan.notes, LossKind::Atl, {}, FirstWords(words, words.size()), statement.line);
  }
  if (keyword == "with" && words.size() > 1 && !scan.transitionTaken[i]) {
    NoteTransition(scan, words[1], statement.line);
  }
}

// Gives nothing; notes what statement `i` loses, by the marks its reader set.
void NoteStatement(BlockScan& scan, std::size_t i) {
  const Statement& statement = scan.structure.statements[i];
  const std::span<const std::string_view> words = ScanWordsOf(scan.structure, i);
  const bool story = scan.notes.rules.flow;
  if (Has(statement, StatementMark::SaysText)) {
    // Ren'Py's own narrators and `extend` are carried as say statements, which lose nothing else.
    if (story) return NoteSpeech(scan, words, statement.line);
    NoteSaidLine(scan.notes, LoadedText(scan.structure, i), statement.line);
  }
  const bool audio = words.size() > 2 && (words[1] == "music" || words[1] == "sound");
  if (Has(statement, StatementMark::NamesAudio) && audio) NoteAudio(scan.notes, words[1], words[2], statement.line);
  if (Has(statement, StatementMark::NamesScene)) NoteBackground(scan.notes, words, scan.images, statement.line);
  if (story) NoteStoryLosses(scan, i, words);
}

// Gives, by statement, whether it is a "with" statement whose transition
// the show of a character takes.
std::vector<bool> TakenTransitions(const ScriptStructure& structure, const CharacterNameTable& names) {
  // Only the losses of Ren'Py's statements ask.
  if (!RulesOf(structure).flow) return {};
  std::vector<bool> taken(structure.statements.size() + 1, false);
  for (const Transition& transition : structure.transitions) {
    const std::size_t i = transition.statement;
    const std::span<const std::string_view> words = WordsOf(structure, i);
    if (KeywordOf(structure.statements[i]) == "show" && words.size() > 1 && IsCharacterName(names, words[1])) {
      taken[transition.with] = true;
    }
  }
  return taken;
}

}  // namespace

void NoteLosses(const ScriptStructure& structure, const CharacterNameTable& names, const GameImages* images,
                Diagnostics& diagnostics, ScriptCounts& counts, bool coloursMade) {
  LossNotes notes{RulesOf(structure), coloursMade, counts, {}, {}, {}, {}, {}, {}};
  BlockScan scan{notes, structure, names, images, TakenTransitions(structure, names)};
  const std::vector<Statement>& statements = structure.statements;
  // Without the story's flow, a statement loses only what its marks say.
  constexpr std::uint16_t kLineLosses = static_cast<std::uint16_t>(StatementMark::SaysText) |
                                        static_cast<std::uint16_t>(StatementMark::NamesAudio) |
                                        static_cast<std::uint16_t>(StatementMark::NamesScene);
  for (std::size_t i = 0; i < statements.size();) {
    const Statement& statement = statements[i];
    if (!notes.rules.flow && (statement.marks & kLineLosses) == 0) {
      ++i;
      continue;
    }
    if (statement.kind == LineKind::NonStory || statement.kind == LineKind::PythonBlock) {
      i = statement.end;
      continue;
    }
    // What the block of a statement the port has no form for holds is part of it (camera's ATL).
    if (NoteUnknownStatement(scan, i)) {
      i = statement.end;
      continue;
    }
    NoteStatement(scan, i);
    // An ATL block is noted with its show or scene.
    const std::string_view keyword = notes.rules.flow ? KeywordOf(statement) : std::string_view();
    i = keyword == "show" || keyword == "scene" ? statement.end : i + 1;
  }
  WarnNotes(notes, diagnostics);
}

}  // namespace scriptfold
