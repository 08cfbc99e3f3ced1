#include "bench/input_generator.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace bench {

namespace {

// A small fixed-seed generator, so that every run writes the same bytes.
struct Random {
  std::uint64_t state;
};

std::uint64_t Next(Random& random) {
  // splitmix64
  std::uint64_t z = (random.state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Gives a number in [0, bound).
std::size_t Below(Random& random, std::size_t bound) { return static_cast<std::size_t>(Next(random) % bound); }

template <typename List>
const auto& Pick(Random& random, const List& list) {
  return list[Below(random, list.size())];
}

constexpr std::array<std::string_view, 64> kWords = {
    "the",    "a",      "I",       "you",     "we",      "it",     "was",    "is",     "not",    "and",
    "but",    "light",  "harbour", "storm",   "tea",     "house",  "keeper", "lamp",   "night",  "morning",
    "wind",   "sea",    "boat",    "letter",  "door",    "window", "old",    "quiet",  "cold",   "bright",
    "never",  "always", "maybe",   "again",   "slowly",  "softly", "said",   "looked", "waited", "smiled",
    "knew",   "think",  "remember", "forget", "promise", "here",   "there",  "down",   "up",     "toward",
    "café",   "naïve",  "Ødegård", "—",       "rain",    "stairs", "rope",   "gull",   "shore",  "pier",
    "lantern", "map",   "voice",   "island"};
constexpr std::array<std::string_view, 12> kExpressions = {
    "happy", "sad", "neutral", "angry", "surprised", "smile", "tired", "blush", "worried", "laugh", "cry", "think_ss"};
constexpr std::array<std::string_view, 5> kPositions = {"left", "right", "center", "truecenter", "offscreenleft"};
constexpr std::array<std::string_view, 4> kTransitions = {"dissolve", "fade", "pixellate", "vpunch"};
constexpr std::array<std::string_view, 16> kPlaces = {
    "harbour", "tea_house", "lighthouse", "beach", "cliff", "market", "school", "street",
    "kitchen", "attic", "station", "library", "forest", "church", "pier", "room"};
constexpr std::array<std::string_view, 10> kTracks = {
    "tide_theme", "calm", "storm", "sorrow", "festival", "night_walk", "memories", "tension", "morning", "ending"};
constexpr std::array<std::string_view, 12> kSounds = {
    "gull", "door", "cup_clink", "thunder", "rain", "steps", "bell", "wind", "splash", "knock", "glass", "paper"};
constexpr std::array<std::string_view, 8> kOtherLines = {
    "pause 1.0", "window hide", "window show", "stop music fadeout 2.0", "$ affection += 1",
    "# the keeper is still upstairs", "voice \"v_0042.ogg\"", "$ renpy.pause(0.5)"};

// The characters of the large game: short names as the scripts write them, and display names.
constexpr std::size_t kCharacterCount = 40;

std::string ShortName(std::size_t k) {
  static constexpr std::array<std::string_view, 12> kNames = {"m", "k", "o", "e", "s", "l", "r", "t", "n", "a", "j", "h"};
  if (k < kNames.size()) return std::string(kNames[k]);
  std::string name = "c";
  name += std::to_string(k);
  return name;
}

std::string DisplayName(std::size_t k) {
  static constexpr std::array<std::string_view, 12> kNames = {
      "Mira", "Kai", "Oren Ødegård", "Elin", "Sanna", "Lio", "Rosa", "Teo", "Nils", "Ada", "Jonas", "Hedda"};
  if (k < kNames.size()) return std::string(kNames[k]);
  return "Villager " + std::to_string(k);
}

// The character whose short name the warning-heavy game's name list holds twice.
constexpr std::size_t kTwiceListed = 3;

// A speaker of the game: the first few speak most.
std::size_t PickSpeaker(Random& random) {
  return Below(random, 4) != 0 ? Below(random, 6) : Below(random, kCharacterCount);
}

// Appends a sentence of a few words, now and then with a "{w}" pause or a "\n".
void AppendSentence(Random& random, std::string& out) {
  const std::size_t words = 4 + Below(random, 15);
  for (std::size_t w = 0; w < words; ++w) {
    if (w > 0) {
      const std::size_t mark = Below(random, 60);
      out += mark == 0 ? "{w} " : mark == 1 ? "\\n " : mark == 2 ? ", " : " ";
    }
    std::string_view word = Pick(random, kWords);
    if (w == 0 && word[0] >= 'a' && word[0] <= 'z') {
      out += static_cast<char>(word[0] - 'a' + 'A');
      out += word.substr(1);
    } else {
      out += word;
    }
  }
  out += Below(random, 4) == 0 ? "?" : Below(random, 3) == 0 ? "..." : ".";
}

// Collects generated text and writes it to files.
struct Writer {
  std::string root;
  InputFigures figures;
};

void MakeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0777);
  }
  ::mkdir(path.c_str(), 0777);
}

// Makes a chain of `depth` nested folders named "d" in `folder`, each made
// from the one above it: the whole path would be longer than a path may be.
void MakeFolderChain(const std::string& folder, std::size_t depth) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (std::size_t k = 0; k < depth && fd >= 0; ++k) {
    ::mkdirat(fd, "d", 0777);
    const int below = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    fd = below;
  }
  if (fd < 0) throw std::runtime_error("cannot make the folder chain in " + folder);
  ::close(fd);
}

std::uint64_t CountLines(std::string_view text) {
  std::uint64_t lines = 0;
  for (char c : text) lines += c == '\n';
  return lines + (!text.empty() && text.back() != '\n');
}

// Writes `text` to the file `name` under the writer's folder and counts it as input.
void WriteInput(Writer& writer, const std::string& name, std::string_view text, bool isScript = false) {
  const std::string path = writer.root + "/" + name;
  const std::size_t slash = path.rfind('/');
  MakeFolders(path.substr(0, slash));
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0) {
    throw std::runtime_error("cannot write " + path);
  }
  writer.figures.files.push_back(name);
  writer.figures.bytes += text.size();
  writer.figures.lines += CountLines(text);
  if (isScript && text.size() > writer.figures.largestScriptBytes) writer.figures.largestScriptBytes = text.size();
}

// Writes the name lists of `count` characters; the short name of `twice`, if
// given, is listed once more at the end with a display name of its own.
void WriteNameLists(Writer& writer, std::size_t count, std::size_t twice = SIZE_MAX) {
  std::string shortNames = "// Short names as the scripts write them.\n";
  std::string displayNames = "// Names shown to the player.\n";
  for (std::size_t k = 0; k < count; ++k) {
    shortNames += ShortName(k) + "\n";
    displayNames += DisplayName(k) + "\n";
  }
  if (twice < count) {
    shortNames += ShortName(twice) + "\n";
    displayNames += DisplayName(twice) + " (again)\n";
  }
  WriteInput(writer, "charnames.txt", shortNames);
  WriteInput(writer, "charnames_fixed.txt", displayNames);
  MakeFolders(writer.root + "/output");
}

// Appends a menu block of two to four choices, closed by a label line; its
// question and choices are sentences of `sentence`.
void AppendMenu(Random& random, std::string& out, const std::string& labelStem, std::size_t& labels,
                void (*sentence)(Random&, std::string&) = AppendSentence) {
  out += "menu:\n    ";
  out += ShortName(PickSpeaker(random));
  out += " \"";
  sentence(random, out);
  out += "\"\n";
  const std::size_t choices = 2 + Below(random, 3);
  for (std::size_t c = 0; c < choices; ++c) {
    out += "    \"";
    sentence(random, out);
    out += "\":\n";
    if (Below(random, 2) == 0) out += "        $ affection += 1\n";
    out += "        jump " + labelStem + std::to_string(labels + 1 + c % 2) + "\n";
  }
  out += "\nlabel " + labelStem + std::to_string(++labels) + ":\n";
}

// Appends one stretch of a visual-novel script: mostly dialogue and
// narration, with the stage commands, menus and labels around them.
void AppendScriptStretch(Random& random, std::string& out, const std::string& labelStem, std::size_t& labels) {
  const std::size_t roll = Below(random, 1000);
  if (roll < 460) {  // dialogue
    out += ShortName(PickSpeaker(random));
    out += " \"";
    AppendSentence(random, out);
    out += "\"\n";
  } else if (roll < 700) {  // narration
    out += '"';
    AppendSentence(random, out);
    out += "\"\n";
  } else if (roll < 710) {  // a speaker named in the line
    out += "\"Stranger\" \"";
    AppendSentence(random, out);
    out += "\"\n";
  } else if (roll < 780) {  // show, now and then with a position or a transition
    out += "show " + ShortName(PickSpeaker(random)) + " " + std::string(Pick(random, kExpressions));
    const std::size_t form = Below(random, 4);
    if (form == 1) out += " at " + std::string(Pick(random, kPositions));
    if (form == 2) out += " with dissolve";
    out += "\n";
    if (Below(random, 3) == 0) out += "with " + std::string(Pick(random, kTransitions)) + "\n";
  } else if (roll < 800) {
    out += "hide " + ShortName(PickSpeaker(random)) + "\n";
  } else if (roll < 825) {
    out += Below(random, 5) == 0 ? "scene ev " : "scene bg ";
    out += Pick(random, kPlaces);
    out += "\n";
  } else if (roll < 835) {
    out += "play music " + std::string(Pick(random, kTracks)) + "\n";
  } else if (roll < 855) {
    out += "play sound " + std::string(Pick(random, kSounds)) + "\n";
  } else if (roll < 895) {
    out += Pick(random, kOtherLines);
    out += "\n";
  } else if (roll < 900) {
    out += Below(random, 3) == 0 ? "nvl clear\n" : Below(random, 2) == 0 ? "nvl show\n" : "nvl hide\n";
  } else if (roll < 907) {
    AppendMenu(random, out, labelStem, labels);
  } else if (roll < 915) {
    out += "\nlabel " + labelStem + std::to_string(++labels) + ":\n";
  } else {
    out += "\n";
  }
}

// Pieces of the spoken lines of the small-script games, so that sentences
// read like speech: someone did something to something, now and then with
// a tail, joined into longer lines or cut short to an interjection.
constexpr std::array<std::string_view, 16> kSubjects = {
    "I", "you", "we", "she", "he", "they", "the keeper", "your mother", "nobody", "everyone in town",
    "the ferryman", "Mira", "old Ødegård", "the girl from the bakery", "my brother", "the whole island"};
constexpr std::array<std::string_view, 20> kVerbs = {
    "saw", "heard", "remember", "forgot", "wanted", "kept", "found", "lost", "promised", "waited for",
    "looked at", "talked about", "never trusted", "painted", "burned", "counted", "left", "closed", "fixed",
    "wrote to"};
constexpr std::array<std::string_view, 24> kObjects = {
    "the light", "the harbour", "a letter", "the storm", "her voice", "the last boat", "that night", "the map",
    "the key to the tower", "the old church", "the ferry timetable", "a cup of tea", "the lantern", "the rope",
    "his coat", "the photographs", "the attic door", "the tide tables", "that naïve little song",
    "the cream cake", "every window", "the gulls", "the rain", "the pier"};
constexpr std::array<std::string_view, 16> kTails = {
    "before the rain", "after dark", "again", "for years", "on the pier", "without a word", "like always",
    "this morning", "last winter", "when the bell rang", "in the attic", "at the bakery", "by the lighthouse",
    "until the tide turned", "twice", "before anyone noticed"};
constexpr std::array<std::string_view, 12> kInterjections = {
    "Hmm.", "Oh!", "Well...", "Ah.", "No.", "Yes!", "Wait—", "Really?", "Huh?", "Right.", "Sorry…", "Look!"};
constexpr std::array<std::string_view, 6> kJoins = {", and ", ", but ", "; ", ", then ", ", so ", " because "};
constexpr std::array<std::string_view, 7> kEnds = {".", ".", ".", "!", "?", "...", "?!"};

// Appends one spoken sentence: mostly one or two clauses, now and then a
// bare interjection or a long run of clauses; with `quoting`, one object in
// twenty-five stands in escaped quotes.
void AppendSpeech(Random& random, std::string& out, bool quoting) {
  const std::size_t shape = Below(random, 20);
  if (shape == 0) {
    out += Pick(random, kInterjections);
    return;
  }
  const std::size_t clauses = shape < 14 ? 1 : shape < 19 ? 2 : 3 + Below(random, 3);
  for (std::size_t c = 0; c < clauses; ++c) {
    if (c > 0) out += Pick(random, kJoins);
    const std::string_view subject = Pick(random, kSubjects);
    if (c == 0 && subject[0] >= 'a' && subject[0] <= 'z') {
      out += static_cast<char>(subject[0] - 'a' + 'A');
      out += subject.substr(1);
    } else {
      out += subject;
    }
    out += ' ';
    out += Pick(random, kVerbs);
    out += ' ';
    const std::string_view object = Pick(random, kObjects);
    if (quoting && Below(random, 25) == 0) {
      out += "\\\"";
      out += object;
      out += "\\\"";
    } else {
      out += object;
    }
    if (Below(random, 2) == 0) {
      out += ' ';
      out += Pick(random, kTails);
    }
  }
  out += Pick(random, kEnds);
}

// Appends one to three sentences of speech, as a dialogue line holds them.
void AppendSpeechLine(Random& random, std::string& out, bool quoting) {
  const std::size_t sentences = 1 + (Below(random, 3) == 0) + (Below(random, 8) == 0);
  for (std::size_t k = 0; k < sentences; ++k) {
    if (k > 0) out += ' ';
    AppendSpeech(random, out, quoting);
  }
}

// Appends a sentence without quotes, for narration and menu choices.
void AppendPlainSpeech(Random& random, std::string& out) { AppendSpeech(random, out, false); }

// Appends a dialogue line of the speaker `k`, whose short name is written
// in capitals (a name that no list holds) for Speakers::Unknown.
void AppendDialogue(Random& random, std::string& out, std::size_t k, Speakers speakers) {
  std::string name = ShortName(k);
  if (speakers == Speakers::Unknown) name[0] = static_cast<char>(name[0] - 'a' + 'A');
  out += name;
  out += " \"";
  AppendSpeechLine(random, out, true);
  out += "\"\n";
}

// Appends one stretch of a small script: dialogue and narration of varied
// speech, stage commands, menus closed by labels, and labels.
void AppendSmallScriptStretch(Random& random, std::string& out, const std::string& labelStem, std::size_t& labels) {
  const std::size_t roll = Below(random, 1000);
  if (roll < 470) {
    AppendDialogue(random, out, PickSpeaker(random), Speakers::Known);
  } else if (roll < 720) {
    out += '"';
    AppendSpeechLine(random, out, false);
    out += "\"\n";
  } else if (roll < 730) {
    out += "\"Stranger\" \"";
    AppendSpeechLine(random, out, true);
    out += "\"\n";
  } else if (roll < 800) {
    out += "show " + ShortName(PickSpeaker(random)) + " " + std::string(Pick(random, kExpressions));
    const std::size_t form = Below(random, 4);
    if (form == 1) out += " at " + std::string(Pick(random, kPositions));
    if (form == 2) out += " with dissolve";
    out += "\n";
    if (Below(random, 3) == 0) out += "with " + std::string(Pick(random, kTransitions)) + "\n";
  } else if (roll < 820) {
    out += "hide " + ShortName(PickSpeaker(random)) + "\n";
  } else if (roll < 850) {
    out += Below(random, 5) == 0 ? "scene ev " : "scene bg ";
    out += Pick(random, kPlaces);
    out += "\n";
  } else if (roll < 862) {
    out += "play music " + std::string(Pick(random, kTracks)) + "\n";
  } else if (roll < 885) {
    out += "play sound " + std::string(Pick(random, kSounds)) + "\n";
  } else if (roll < 915) {
    out += Pick(random, kOtherLines);
    out += "\n";
  } else if (roll < 920) {
    out += Below(random, 3) == 0 ? "nvl clear\n" : Below(random, 2) == 0 ? "nvl show\n" : "nvl hide\n";
  } else if (roll < 930) {
    AppendMenu(random, out, labelStem, labels, AppendPlainSpeech);
  } else if (roll < 942) {
    out += "\nlabel " + labelStem + std::to_string(++labels) + ":\n";
  } else {
    out += "\n";
  }
}

// Appends one stretch of a game where a fifth of the lines draw a warning:
// image attributes before a dialogue text and clauses after it (each line
// warned), the short name listed twice (warned once per run), speakers that
// are no short name, shown tags that are none and sounds named by quoted
// file names (warned once per script and name); the rest as in the small
// scripts.
void AppendWarnedStretch(Random& random, std::string& out, const std::string& labelStem, std::size_t& labels) {
  const std::size_t roll = Below(random, 1000);
  if (roll < 60) {
    out += ShortName(PickSpeaker(random)) + " " + std::string(Pick(random, kExpressions)) + " \"";
    AppendSpeechLine(random, out, true);
    out += "\"\n";
  } else if (roll < 100) {
    out += ShortName(PickSpeaker(random)) + " \"";
    AppendSpeechLine(random, out, true);
    out += "\" id " + labelStem + std::to_string(Below(random, 100000)) + "\n";
  } else if (roll < 130) {
    AppendDialogue(random, out, kTwiceListed, Speakers::Known);
  } else if (roll < 160) {
    out += "voice_over \"";
    AppendSpeechLine(random, out, false);
    out += "\"\n";
  } else if (roll < 180) {
    out += "show " + std::string(Pick(random, kPlaces)) + " " + std::string(Pick(random, kExpressions)) + "\n";
  } else if (roll < 200) {
    out += "play sound \"" + std::string(Pick(random, kSounds)) + ".ogg\"\n";
  } else {
    AppendSmallScriptStretch(random, out, labelStem, labels);
  }
}

// Appends one stretch of a dialogue game: nine in ten are dialogue lines.
void AppendDialogueStretch(Random& random, std::string& out, const std::string& labelStem, std::size_t& labels,
                           Speakers speakers) {
  const std::size_t roll = Below(random, 100);
  if (roll < 90) {
    AppendDialogue(random, out, PickSpeaker(random), speakers);
  } else if (roll < 95) {
    out += '"';
    AppendSpeechLine(random, out, false);
    out += "\"\n";
  } else if (roll < 97) {
    out += "show " + ShortName(PickSpeaker(random)) + " " + std::string(Pick(random, kExpressions)) + "\n";
  } else if (roll < 98) {
    out += "scene bg " + std::string(Pick(random, kPlaces)) + "\n";
  } else if (roll < 99) {
    out += "play sound " + std::string(Pick(random, kSounds)) + "\n";
  } else {
    out += "\nlabel " + labelStem + std::to_string(++labels) + ":\n";
  }
}

// Writes `scriptCount` scripts of about `scriptBytes` bytes each (from 0.7
// to 1.3 times that), made of the stretches `append` gives, under game/
// (and `place` under it) in folders of a hundred, and adds their paths to
// `list`. `place` also leads the scripts' label names, so that no two games
// written this way share a label.
template <typename Append>
void AddSmallScripts(Writer& writer, Random& random, std::size_t scriptCount, std::size_t scriptBytes,
                     const std::string& place, std::string& list, Append append) {
  std::string stemPrefix;
  for (char c : place) stemPrefix += c == '/' ? '_' : c;
  for (std::size_t k = 0; k < scriptCount; ++k) {
    const std::string stem = stemPrefix + "a" + std::to_string(k / 100 + 1) + "_" + std::to_string(k) + "_";
    const std::string name = "game/" + place + "act" + std::to_string(k / 100 + 1) + "/scene" + std::to_string(k) + ".rpy";
    const std::size_t target = scriptBytes * (7 + Below(random, 7)) / 10;
    std::string script = "# Scene " + std::to_string(k) + ".\n\nlabel " + stem + "0:\n";
    script += "scene bg " + std::string(Pick(random, kPlaces)) + "\n";
    std::size_t labels = 0;
    while (script.size() < target) append(script, stem, labels);
    WriteInput(writer, name, script, true);
    list += name + "\n";
  }
}

// Writes `scriptCount` scripts as AddSmallScripts does, under game/, and
// their scriptfiles.txt.
template <typename Append>
void WriteSmallScripts(Writer& writer, Random& random, std::size_t scriptCount, std::size_t scriptBytes,
                       Append append) {
  std::string list = "// Scripts in play order.\n";
  AddSmallScripts(writer, random, scriptCount, scriptBytes, "", list, append);
  WriteInput(writer, "scriptfiles.txt", list);
}

// Gives the line counts of `scriptCount` scripts that add up to `totalLines`:
// most of a few thousand lines, a few much longer ones.
std::vector<std::size_t> ScriptSizes(Random& random, std::size_t scriptCount, std::size_t totalLines) {
  std::vector<std::size_t> weights(scriptCount);
  std::size_t sum = 0;
  for (std::size_t& weight : weights) {
    weight = 400 + Below(random, 1200) + (Below(random, 25) == 0 ? 2500 : 0);
    sum += weight;
  }
  std::vector<std::size_t> sizes(scriptCount);
  for (std::size_t k = 0; k < scriptCount; ++k) sizes[k] = weights[k] * totalLines / sum;
  return sizes;
}

std::string Script(Random& random, const std::string& labelStem, std::size_t lines) {
  std::string out = "# " + labelStem + ": generated for timing the converter.\n\nlabel " + labelStem + "0:\n";
  std::size_t labels = 0;
  out += "scene bg " + std::string(Pick(random, kPlaces)) + "\n";
  std::uint64_t counted = CountLines(out);
  while (counted < lines) {
    const std::size_t from = out.size();
    AppendScriptStretch(random, out, labelStem, labels);
    counted += CountLines(std::string_view(out).substr(from));
  }
  return out;
}

std::string Tabs(std::size_t depth) { return std::string(depth, '\t'); }

// Lines that blockwalker skips with a warning.
constexpr std::array<std::string_view, 4> kSkippedTestPyLines = {"\t$", "\tjump_out", "label", "\t$  "};

// Appends one label of a test.py in the usual statement mix; with `warned`,
// one statement in forty (about one line in 125) is a line that draws a
// warning.
void AppendTestPyLabel(Random& random, std::string& out, std::size_t number, bool warned = false) {
  out += "label L" + std::to_string(number) + ":\n";
  const std::size_t statements = 20 + Below(random, 60);
  for (std::size_t s = 0; s < statements; ++s) {
    if (warned && Below(random, 40) == 0) {
      out += Pick(random, kSkippedTestPyLines);
      out += "\n";
      continue;
    }
    const std::size_t roll = Below(random, 100);
    const std::string indent = Below(random, 10) == 0 ? "    " : "\t";
    if (roll < 35) {
      out += indent + "say (\"" + DisplayName(Below(random, 12)) + "\", \"";
      AppendSentence(random, out);
      out += "\")\n";
    } else if (roll < 50) {
      out += indent + "call show_char (\"" + std::string(Pick(random, kPlaces)) + "\", \"" +
             std::string(Pick(random, kExpressions)) + "\", is_h=False)\n";
    } else if (roll < 65) {
      out += indent + "$ flag_" + std::to_string(Below(random, 300)) + (Below(random, 2) ? " += 1\n" : " = True\n");
    } else if (roll < 85) {
      out += indent + "if score > " + std::to_string(Below(random, 50)) + ":\n";
      out += Tabs(2) + "$ score += 5\n";
      if (Below(random, 2) == 0) {
        out += Tabs(2) + "if trust == 3:\n" + Tabs(3) + "call unlock (\"path\", is_end=True)\n";
      }
      out += indent + "elif score == 0:\n" + Tabs(2) + "$ trust -= 1\n";
      out += indent + "else:\n" + Tabs(2) + "jump_out L" + std::to_string(number + 1) + "\n";
    } else if (roll < 90) {
      out += indent + "jump_out L" + std::to_string(number + 1) + "\n";
    } else {
      out += indent + "call play_music (\"" + std::string(Pick(random, kTracks)) + "\")\n";
    }
  }
  out += "\tpath_end\n\n";
}

// Appends an if/elif/else block nested `depth` levels below `level`; two of
// every three lines are "path_end" lines.
void AppendDeepBlock(std::string& out, std::size_t level, std::size_t depth) {
  out += Tabs(level) + "if v > " + std::to_string(level) + ":\n";
  out += Tabs(level + 1) + "path_end\n" + Tabs(level + 1) + "path_end\n";
  if (depth > 1) AppendDeepBlock(out, level + 1, depth - 1);
  out += Tabs(level) + "elif v == " + std::to_string(level) + ":\n";
  out += Tabs(level + 1) + "path_end\n" + Tabs(level + 1) + "call path_end\n";
  out += Tabs(level) + "else:\n";
  out += Tabs(level + 1) + "path_end\n" + Tabs(level + 1) + "$ depth += 1\n";
}

std::string ShowsWithoutWith(std::size_t shows) {
  std::string out = "label ch_stage:\n";
  for (std::size_t k = 0; k < shows; ++k) {
    out += "show m happy at left\n";
    out += "m \"Line " + std::to_string(k) + ".\"\n";
  }
  return out;
}

std::string Menus(std::size_t menus) {
  std::string out;
  for (std::size_t k = 0; k < menus; ++k) {
    out += "menu:\n    m \"Which way?\"\n    \"Left\":\n        jump left\n    \"Right\":\n        jump right\n";
    out += "label ch_after" + std::to_string(k) + ":\n";
  }
  return out;
}

std::string LongLine(std::size_t bytes) {
  std::string out = "label ch_long:\nm \"";
  constexpr std::string_view kPiece = "Wait{w} for it with dissolve{w}{{w}w} with dissolve with dissolve\\n ";
  while (out.size() < bytes) out += kPiece;
  out += "\"\n";
  return out;
}

std::string DistinctAssets(std::size_t lines) {
  std::string out;
  for (std::size_t n = 0; n < lines; ++n) {
    const std::size_t k = n % 8 == 7 ? n / 16 : n;
    switch (n % 4) {
      case 0: out += "show m face" + std::to_string(k) + "\n"; break;
      case 1: out += "play sound sfx" + std::to_string(k) + "\n"; break;
      case 2: out += "play music track" + std::to_string(k) + "\n"; break;
      default: out += "scene bg room" + std::to_string(k) + "\n"; break;
    }
  }
  return out;
}

}  // namespace

std::string PathologyName(Pathology pathology) {
  switch (pathology) {
    case Pathology::ShowsWithoutWith: return "20k show, no with";
    case Pathology::Menus: return "50k menus";
    case Pathology::LongLine: return "5 MB line of {w}";
    case Pathology::NameList: return "5k names";
    case Pathology::DistinctAssets: return "100k new assets";
    case Pathology::DeepTestPy: return "deep test.py";
    case Pathology::DeepFolders: return "4k nested folders";
    case Pathology::ImagesOfOneTag: return "20k images, one tag";
  }
  return {};
}

std::vector<Pathology> AllPathologies() {
  return {Pathology::ShowsWithoutWith, Pathology::Menus,          Pathology::LongLine,
          Pathology::NameList,         Pathology::DistinctAssets, Pathology::DeepTestPy,
          Pathology::DeepFolders,      Pathology::ImagesOfOneTag};
}

InputFigures WriteLargeGame(const std::string& folder, std::size_t scriptCount, std::size_t totalLines) {
  Writer writer{folder, {}};
  Random random{20240607};
  WriteNameLists(writer, kCharacterCount);
  std::string list = "// Scripts in play order.\n";
  const std::vector<std::size_t> sizes = ScriptSizes(random, scriptCount, totalLines);
  for (std::size_t k = 0; k < scriptCount; ++k) {
    const std::string stem = "ch" + std::to_string(k / 20 + 1) + "_s" + std::to_string(k);
    const std::string name = "game/chapter" + std::to_string(k / 20 + 1) + "/" + stem + ".rpy";
    WriteInput(writer, name, Script(random, stem + "_", sizes[k]), true);
    list += name + "\n";
  }
  WriteInput(writer, "scriptfiles.txt", list);
  return writer.figures;
}

InputFigures WriteSmallScriptsGame(const std::string& folder, std::size_t scriptCount, std::size_t scriptBytes) {
  Writer writer{folder, {}};
  Random random{20240923};
  WriteNameLists(writer, kCharacterCount);
  WriteSmallScripts(writer, random, scriptCount, scriptBytes,
                    [&](std::string& out, const std::string& stem, std::size_t& labels) {
                      AppendSmallScriptStretch(random, out, stem, labels);
                    });
  return writer.figures;
}

InputFigures WriteDialogueGame(const std::string& folder, std::size_t scriptCount, std::size_t scriptBytes,
                               Speakers speakers) {
  Writer writer{folder, {}};
  Random random{31337};  // the same for both kinds of speakers, so the games differ only in them
  WriteNameLists(writer, kCharacterCount);
  WriteSmallScripts(writer, random, scriptCount, scriptBytes,
                    [&](std::string& out, const std::string& stem, std::size_t& labels) {
                      AppendDialogueStretch(random, out, stem, labels, speakers);
                    });
  return writer.figures;
}

InputFigures WriteShortLinesGame(const std::string& folder, std::size_t scriptBytes) {
  Writer writer{folder, {}};
  WriteNameLists(writer, kCharacterCount);
  constexpr std::string_view kLine = "\"c\"\n";
  std::string script = "label start:\n";
  script.reserve(scriptBytes + kLine.size());
  while (script.size() < scriptBytes) script += kLine;
  WriteInput(writer, "game/short.rpy", script, true);
  WriteInput(writer, "scriptfiles.txt", "game/short.rpy\n");
  return writer.figures;
}

InputFigures WriteTranslatedGame(const std::string& folder, std::size_t scriptCount, std::size_t scriptBytes) {
  Writer writer{folder, {}};
  Random random{20250219};
  WriteNameLists(writer, kCharacterCount);
  std::string list = "// Scripts in play order, then their translations.\n";
  for (const char* place : {"", "tl/french/", "tl/german/"}) {
    AddSmallScripts(writer, random, scriptCount, scriptBytes, place, list,
                    [&](std::string& out, const std::string& stem, std::size_t& labels) {
                      AppendSmallScriptStretch(random, out, stem, labels);
                    });
  }
  WriteInput(writer, "scriptfiles.txt", list);
  return writer.figures;
}

InputFigures WriteWarningHeavyGame(const std::string& folder, std::size_t scriptCount, std::size_t scriptBytes) {
  Writer writer{folder, {}};
  Random random{20250301};
  WriteNameLists(writer, kCharacterCount, kTwiceListed);
  WriteSmallScripts(writer, random, scriptCount, scriptBytes,
                    [&](std::string& out, const std::string& stem, std::size_t& labels) {
                      AppendWarnedStretch(random, out, stem, labels);
                    });
  return writer.figures;
}

InputFigures WriteLargeTestPy(const std::string& folder, std::size_t totalLines, bool warned) {
  Writer writer{folder, {}};
  Random random{7};
  std::string out = "# A long test.py in the usual statement mix.\n";
  std::size_t label = 0;
  std::uint64_t counted = 1;
  while (counted < totalLines) {
    const std::size_t from = out.size();
    AppendTestPyLabel(random, out, label++, warned);
    counted += CountLines(std::string_view(out).substr(from));
  }
  WriteInput(writer, "test.py", out);
  return writer.figures;
}

PathologyCase WritePathology(const std::string& folder, Pathology pathology, std::size_t scale) {
  Writer writer{folder, {}};
  PathologyCase run;
  run.arguments = {"case.rpy"};
  switch (pathology) {
    case Pathology::ShowsWithoutWith:
      WriteNameLists(writer, 2);
      WriteInput(writer, "case.rpy", ShowsWithoutWith(20000 * scale), true);
      break;
    case Pathology::Menus:
      WriteNameLists(writer, 2);
      WriteInput(writer, "case.rpy", Menus(50000 * scale), true);
      break;
    case Pathology::LongLine:
      WriteNameLists(writer, 2);
      WriteInput(writer, "case.rpy", LongLine(5000000 * scale), true);
      break;
    case Pathology::NameList: {
      const std::size_t names = 5000 * scale;
      WriteNameLists(writer, names);
      std::string script = "label ch_crowd:\n";
      for (std::size_t round = 0; round < 4; ++round) {
        for (std::size_t k = 0; k < names; ++k) {
          script += "show " + ShortName(k) + " happy\n" + ShortName(k) + " \"I am number " + std::to_string(k) + ".\"\n";
        }
      }
      script += "menu:\n    " + ShortName(names - 1) + " \"Who was last?\"\n    \"Me\":\n        jump end\n";
      WriteInput(writer, "case.rpy", script, true);
      break;
    }
    case Pathology::DistinctAssets:
      WriteNameLists(writer, 2);
      WriteInput(writer, "case.rpy", DistinctAssets(100000 * scale), true);
      break;
    case Pathology::DeepTestPy: {
      run.program = Program::Blockwalker;
      run.arguments.clear();
      constexpr std::size_t kDepth = 60;
      std::string out;
      std::size_t lines = 0;
      for (std::size_t label = 0; lines < 300000 * scale; ++label) {
        out += "label deep" + std::to_string(label) + ":\n\t$ v = 3\n";
        AppendDeepBlock(out, 1, kDepth);
        lines += 2 + 9 * kDepth;
      }
      WriteInput(writer, "test.py", out);
      break;
    }
    case Pathology::DeepFolders:
      // The lists and output/ are written by the first run and left as they
      // are by the others: the walk of the folder is what is timed.
      run.arguments = {"--init"};
      WriteInput(writer, "game/script.rpy", "define m = Character(\"Mira\")\nlabel start:\n    m \"Hi.\"\n", true);
      MakeFolderChain(folder, 4000 * scale);
      break;
    case Pathology::ImagesOfOneTag: {
      // Each scene looks its background up among the game's images.
      const std::size_t images = 20000 * scale;
      WriteNameLists(writer, 2);
      std::string script;
      for (std::size_t k = 0; k < images; ++k) script += "image bg room" + std::to_string(k) + " = \"r.png\"\n";
      script += "label start:\n";
      for (std::size_t k = 0; k < images; ++k) script += "    scene bg room" + std::to_string(k) + "\n";
      WriteInput(writer, "game/case.rpy", script, true);
      run.arguments = {"--renpy", "game/case.rpy"};
      break;
    }
  }
  run.inputs = writer.figures;
  return run;
}

}  // namespace bench
