#include "scriptfold/setup/game_images.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/scoped_temp_dir.h"

namespace scriptfold {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, since opening an output stream creates none. An empty text
// leaves an empty file, which is enough for a picture: images are named from file names and the
// contents are not read. The stream is a temporary, so the file is closed before the next
// statement reads it.
void Touch(const fs::path& path, const std::string& text = {}) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(ReadImageStatement, ReadsTheNameAndWhetherTheValueIsAColour) {
  struct Case {
    std::string_view line;
    std::string name;
    bool colour;
  };
  // The last three fail at different points: a quote is neither a letter nor an underscore, so no
  // name starts there; "images" lacks the blank that the keyword ends with; and "$" keeps the line
  // from starting with a keyword.
  const Case cases[] = {
      {"image bg sky = \"#87ceeb\"", "bg sky", true},
      {"    image  black_screen = Solid(\"#000\")", "black_screen", true},
      {"image eileen happy = \"eileen_happy.png\"", "eileen happy", false},
      {"image eileen wave:", "eileen wave", false},
      {"layeredimage augustina:", "augustina", false},
      {"image \"logo.png\"", "", false},  // a screen's image: no statement
      {"images = []", "", false},
      {"$ image = 1", "", false},
  };
  for (const Case& c : cases) {
    const ImageStatement image = ReadImageStatement(c.line);
    EXPECT_EQ(image.name, c.name) << c.line;
    EXPECT_EQ(image.colour, c.colour) << c.line;
  }
}

TEST(ReadRegisteredStatement, ReadsTheNameOfARegisteredStatement) {
  // The name is cut at blanks and joined again, so the two blanks in 'show  movie' become one. The
  // closing quote must match the opening one.
  const std::pair<std::string_view, std::string> cases[] = {
      {"    renpy.register_statement(\"sfx\", parse=parse_sfx, execute=run_sfx)", "sfx"},
      {"renpy.register_statement( 'show  movie', block=True)", "show movie"},
      {"renpy.register_statement(name)", ""},          // a name the line does not write
      {"renpy.register_statement(\"sfx", ""},           // an open string
      {"# renpy.register_statements(\"sfx\")", ""},  // no such call
  };
  for (const auto& [line, name] : cases) EXPECT_EQ(ReadRegisteredStatement(line), name) << line;
}

TEST(FindOwnStatement, TakesTheLongestNameTheStatementStartsWith) {
  OwnStatements own;
  // The key must be the first word of the name, because the lookup goes straight to that entry and
  // compares whole names within it.
  own["show"].push_back({"show movie", "game/a.rpy:3"});
  own["sfx"].push_back({"sfx", "game/a.rpy:1"});
  own["sfx"].push_back({"sfx loud", "game/a.rpy:2"});
  using Words = std::vector<std::string_view>;
  // For "sfx loud" both sfx names match, with one word and then two, and the longer wins. "show
  // eileen" reaches the "show" entry but differs at the second word. The empty list returns before
  // its first word is read.
  const std::pair<Words, std::string> cases[] = {
      {{"sfx", "\"door.ogg\""}, "sfx"},
      {{"sfx", "loud", "\"door.ogg\""}, "sfx loud"},
      {{"show", "movie", "intro"}, "show movie"},
      {{"show", "eileen"}, ""},  // Ren'Py's own show
      {{"sf"}, ""},
      {{}, ""},
  };
  for (const auto& [words, name] : cases) {
    const OwnStatement* found = FindOwnStatement(own, words);
    EXPECT_EQ(found != nullptr ? found->name : std::string(), name) << (words.empty() ? "" : words[0]);
  }
}

TEST(LookUpImage, PicksAnImageByItsAttributesAsRenpyDoes) {
  GameImages images;
  // Attributes are stored sorted and the asked ones are sorted too, which is why "night harbour"
  // finds this image.
  AddImage(images, "bg harbour night", false);
  AddImage(images, "bg sky", true);
  AddImage(images, "black", true);
  EXPECT_EQ(LookUpImage(images, "bg", "harbour night"), ImageLookup::Picture);
  EXPECT_EQ(LookUpImage(images, "bg", "night harbour"), ImageLookup::Picture);
  EXPECT_EQ(LookUpImage(images, "bg", "harbour"), ImageLookup::Picture);  // one attribute is enough to pick it
  // No bg image holds "day", so the lookup ends there, although "harbour" is held.
  EXPECT_EQ(LookUpImage(images, "bg", "harbour day"), ImageLookup::Unknown);
  EXPECT_EQ(LookUpImage(images, "cg", "harbour"), ImageLookup::Unknown);
  EXPECT_EQ(LookUpImage(images, "bg", "sky"), ImageLookup::Colour);
  EXPECT_EQ(LookUpImage(images, "black", ""), ImageLookup::Colour);
}

TEST(LookUpImage, TellsComposedImagesFromPictures) {
  GameImages images;
  const std::string_view lines[] = {
      "layeredimage sylvie:", "image sylvie plain = \"sylvie.png\"", "image bg rain:",
      "image eileen mix = Composite((10, 10), (0, 0), \"a.png\")", "image bg sky = \"#87ceeb\"",
  };
  for (std::string_view line : lines) {
    const ImageStatement image = ReadImageStatement(line);
    AddImage(images, image.name, image.colour);
    // The plain name serves as key here because no name has more than one attribute. With two or
    // more, the key would need them sorted, as FindComposedImage sorts what it is asked for.
    if (image.composed) images.composed[image.name] = {image.name, "game/images.rpy:1", image.layered};
  }
  struct Case {
    std::string_view tag;
    std::string_view attributes;
    ImageLookup found;
  };
  // "sylvie smile" is neither composed nor a known name, so it falls back on the layered "sylvie";
  // "sylvie plain" is a known name, which stops that fallback. "eileen happy" finds no entry for
  // "eileen" alone, and "mix" is the one attribute its tag holds.
  const Case cases[] = {
      {"sylvie", "smile", ImageLookup::Composed},  // any attributes of a layeredimage
      {"sylvie", "", ImageLookup::Composed},
      {"sylvie", "plain", ImageLookup::Picture},   // a picture of that very name
      {"bg", "rain", ImageLookup::Composed},       // an ATL block
      {"bg", "sky", ImageLookup::Colour},
      {"eileen", "mix", ImageLookup::Composed},
      {"eileen", "happy", ImageLookup::Unknown},   // only a layeredimage takes any attributes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookUpImage(images, c.tag, c.attributes), c.found) << c.tag << " " << c.attributes;
  }
}

TEST(ReadImagesOfScripts, ReadsThePicturesAndStatementsOfTheGameAboveTheScripts) {
  testsupport::ScopedTempDir dir;
  const fs::path game = dir.path / "game";
  Touch(game / "images" / "BG Harbour.JPG");
  // The subfolder adds nothing to the name: this is "cg kiss", with tag "cg".
  Touch(game / "images" / "cg" / "cg kiss.webp");
  Touch(game / "images" / "notes.txt");
  Touch(game / "definitions.rpy",
        "image bg sky = \"#87ceeb\"\ninit python:\n    renpy.register_statement(\"sfx\", parse=parse_sfx)\n");
  Touch(game / "chapters" / "one.rpy", "label one:\n    scene bg harbour\n");
  const GameImages images = ReadImagesOfScripts({(game / "chapters" / "one.rpy").string()});
  EXPECT_TRUE(images.foundFolder);
  EXPECT_EQ(LookUpImage(images, "bg", "harbour"), ImageLookup::Picture);  // file names are lower-cased
  EXPECT_EQ(LookUpImage(images, "cg", "kiss"), ImageLookup::Picture);
  EXPECT_EQ(LookUpImage(images, "notes", ""), ImageLookup::Unknown);
  EXPECT_EQ(LookUpImage(images, "bg", "sky"), ImageLookup::Colour);
  EXPECT_EQ(LookUpImage(images, "black", ""), ImageLookup::Colour);  // Ren'Py's own
  // Stops the test here if the entry is missing, since at() below would throw.
  ASSERT_EQ(images.ownStatements.count("sfx"), 1U);
  EXPECT_EQ(images.ownStatements.at("sfx").front().where, (game / "definitions.rpy").generic_string() + ":3");
}

TEST(FindGameFolder, FallsBackOnTheFolderNamedGameAndOnNoOther) {
  testsupport::ScopedTempDir dir;
  Touch(dir.path / "game" / "chapters" / "one.rpy");
  Touch(dir.path / "loose" / "two.rpy");
  // Starts as true to show that the search clears it.
  bool hasImages = true;
  EXPECT_EQ(FindGameFolder((dir.path / "game" / "chapters" / "one.rpy").string(), hasImages), dir.path / "game");
  EXPECT_FALSE(hasImages);
  // A folder that neither holds images/ nor is named game may hold anything: it is no game's.
  EXPECT_EQ(FindGameFolder((dir.path / "loose" / "two.rpy").string(), hasImages), fs::path());
  EXPECT_EQ(FindGameFolder("/missing.rpy", hasImages), fs::path());
  // The nearer chapters folder now holds images/, so it is returned before the walk reaches
  // "game".
  fs::create_directories(dir.path / "game" / "chapters" / "images");
  EXPECT_EQ(FindGameFolder((dir.path / "game" / "chapters" / "one.rpy").string(), hasImages),
            dir.path / "game" / "chapters");
  EXPECT_TRUE(hasImages);
}

// A script named without a folder lies in the folder the run starts in,
// which is the game folder when it holds images/ or is named game.
TEST(FindGameFolder, FindsTheRunsOwnFolder) {
  testsupport::ScopedTempDir dir;
  Touch(dir.path / "game" / "one.rpy");
  // The working folder belongs to the whole process, so it is put back before the checks; relative
  // paths in later tests depend on it.
  const fs::path before = fs::current_path();
  fs::current_path(dir.path / "game");
  bool hasImages = true;
  const fs::path named = FindGameFolder("one.rpy", hasImages);
  // Copied because the second search overwrites the flag.
  const bool namedHasImages = hasImages;
  fs::create_directories("images");
  const fs::path withImages = FindGameFolder("one.rpy", hasImages);
  fs::current_path(before);
  EXPECT_EQ(named, fs::path("."));
  EXPECT_FALSE(namedHasImages);
  EXPECT_EQ(withImages, fs::path("."));
  EXPECT_TRUE(hasImages);
}

// Without a game folder no folder is walked (a script in a home folder
// would have every project under it read), and the note says so.
TEST(ReadImagesOfScripts, ReadsNoFolderWithoutAGameFolder) {
  testsupport::ScopedTempDir dir;
  Touch(dir.path / "loose" / "two.rpy", "label two:\n    scene bg harbour\n");
  // This project lies below the script's folder, and the search looks at the script's folder and
  // those above it, so neither its colour nor its picture may turn up.
  Touch(dir.path / "loose" / "other" / "project.rpy", "image bg harbour = \"#000000\"\n");
  Touch(dir.path / "loose" / "other" / "images" / "bg harbour.png");
  const std::string script = (dir.path / "loose" / "two.rpy").string();
  const GameImages images = ReadImagesOfScripts({script});
  EXPECT_FALSE(images.foundFolder);
  EXPECT_EQ(LookUpImage(images, "bg", "harbour"), ImageLookup::Unknown);
  EXPECT_EQ(LookUpImage(images, "black", ""), ImageLookup::Colour);
  EXPECT_EQ(images.note, script + ": warning: no images of the game are read: neither the script's folder '" +
                             (dir.path / "loose").string() +
                             "' nor a folder above it holds images/ or is named game, and no other folder is "
                             "searched; backgrounds are warned as no image of the game\n");
  // A folder named game is one, even without images/; a list without scripts needs no note.
  Touch(dir.path / "game" / "three.rpy", "image bg sky = \"#87ceeb\"\n");
  // The first script yields no folder, so the search goes on to the second, whose folder is taken
  // by its name.
  const GameImages named = ReadImagesOfScripts({script, (dir.path / "game" / "three.rpy").string()});
  EXPECT_EQ(named.note, "");
  EXPECT_EQ(LookUpImage(named, "bg", "sky"), ImageLookup::Colour);
  EXPECT_EQ(ReadImagesOfScripts({}).note, "");
}

// A script the run converts is loaded once: the reading of the game keeps
// its load, which its conversion takes, once; the game's other scripts are
// not kept.
TEST(ReadImagesOfScripts, KeepsTheLoadOfEachOfTheRunsScriptsForItsConversion) {
  testsupport::ScopedTempDir dir;
  const fs::path game = dir.path / "game";
  Touch(game / "script.rpy", "label start:\n    \"Hi.\"\n");
  Touch(game / "images.rpy", "image bg sky = \"#87ceeb\"\n");
  const std::string listed = (game / "script.rpy").string();
  LoadedScripts loads;
  WantScripts(loads, {listed, listed, (dir.path / "missing.rpy").string()});
  ReadImagesOfScripts({listed}, true, nullptr, &loads);
  // Named as the run names it, its folders as few as they go.
  std::unique_ptr<LoadedScript> taken = TakeLoaded(loads, (game / "." / "script.rpy").string());
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->result.status, LoadStatus::Read);
  ASSERT_EQ(taken->script.lines.size(), 2u);
  EXPECT_EQ(taken->script.lines[1], "    \"Hi.\"");
  // Listed twice, it is loaded anew the second time.
  EXPECT_EQ(TakeLoaded(loads, listed), nullptr);
  EXPECT_EQ(TakeLoaded(loads, (game / "images.rpy").string()), nullptr);
}

}  // namespace
}  // namespace scriptfold
