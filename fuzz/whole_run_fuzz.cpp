// Fuzz target: a whole batch run of scriptfold, in-process, over a small
// game decoded from the input and written into a fresh temporary folder
// (the run works in the current folder, so the target moves into it and
// back). The run is judged by what it leaves:
// - exit status 0 (and, with --verify, any status) means that Lua's parser
//   loads every module and the label index in output/, and status 0 that
//   Flow.lua runs in a fresh Lua state;
// - a failed run says why (a "Failed to ..." line, an error or a warning
//   that a module will not load);
// - the label index holds every label of every script that was converted,
//   naming the module of the last script that defines it;
// - a label line of the decoded game that nothing before it can swallow is
//   among its script's labels;
// - a second run over the same folder writes nothing and ends alike.
//
// Input layout; a chunk is a byte with its length, then its bytes; a
// missing byte reads as 0:
//   byte    options: 1 --renpy, 2 --verify, 4 --report, 8 -j 2 (else -j 1),
//           16 no charnames.txt, 32 no charnames_fixed.txt,
//           64 no scriptfiles.txt, 128 the list's extra lines first
//   byte    --graph FILE: kGraphs[low three bits]; 8 puts an image in
//           game/images/
//   chunk   charnames.txt
//   chunk   charnames_fixed.txt
//   chunk   extra lines of scriptfiles.txt, whose paths are kept inside
//           the run's folder (see InsideTheFolder)
//   byte    the number of scripts, less one (low two bits)
//   per script: a byte: its path kScriptPaths[low five bits], 32 listed but
//           not written, 64 listed twice; a byte: the number of its lines;
//           each line a byte: below 0xC0 a template line of kTemplates
//           (op % its size) with the label name kLabelNames[op / its size
//           % 4], from 0xC0 on the bytes up to the next line feed as they
//           are (the seeds' lines).
// With WHOLE_RUN_SHOW set in the environment, it prints each decoded game
// and what the first run printed.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <lua.hpp>

#include "common/lua_load.h"
#include "scriptfold/load/text_input.h"
#include "scriptfold/base/words.h"
#include "scriptfold/driver/batch_driver.h"
#include "scriptfold/driver/script_pipeline.h"
#include "scriptfold/output/label_index_writer.h"
#include "scriptfold/output/module_writer.h"
#include "scriptfold/luatext/lua_text.h"

namespace {

namespace fs = std::filesystem;

enum Option : unsigned {
  kRenpy = 1,
  kVerify = 2,
  kReport = 4,
  kTwoJobs = 8,
  kNoShortNames = 16,
  kNoDisplayNames = 32,
  kNoScriptList = 64,
  kExtraLinesFirst = 128,
};

// The files --graph may name ("-" for no --graph); the last three name a
// file the run writes itself, or nothing.
constexpr std::array<std::string_view, 8> kGraphs = {
    "-", "-", "story.dot", "output/story.dot", "graphs/story.dot", "output/LabelIndex.lua", "output/a.lua", ""};

// The paths a script may have: the same file name in several folders, names
// whose module would be the label index or Flow.lua, blanks, no extension.
constexpr std::array<std::string_view, 32> kScriptPaths = {
    "a.rpy",           "game/a.rpy",         "tl/french/a.rpy",    "b.rpy",
    "game/script.rpy", "game/other.rpy",     "chapter1/intro.rpy", "chapter2/day2.rpy",
    "LabelIndex.rpy",  "labelindex.rpy",     "Flow.rpy",           "flow.rpy",
    "my script.rpy",   "game/chapters/market.rpy", "bad.rpy",      "x.lua",
    "c",               "-x.rpy",             "d.lua.rpy",          "game/chapters/tower.rpy",
    "game/definitions.rpy", "s.rpy",         "menus.rpy",          "game/b.rpy",
    "Game/a.rpy",      "a.RPY",              "e.rpy",              "f.rpy",
    "game/c.rpy",      "chapter1/day2.rpy",  "stage.rpy",          "tl/french/script.rpy"};

constexpr std::array<std::string_view, 4> kLabelNames = {"start", "ch_a", "ch_b", "end_x"};

// The template lines: "%" stands for a label name. The first is the label
// line whose name the checks know.
constexpr std::array<std::string_view, 32> kTemplates = {
    "label %:",
    "    m \"Hello.\"",
    "    \"It was dark.\"",
    "    jump %",
    "    call %",
    "    menu:",
    "        \"Go on\":",
    "        \"Stay\" if x:",
    "            jump %",
    "            m \"Yes.\"",
    "    if x > 1:",
    "    elif s:",
    "    else:",
    "        jump %",
    "        \"Nothing.\"",
    "    $ x += 1",
    "    show m happy at left",
    "    scene bg room",
    "    play music \"audio/song.ogg\"",
    "    with dissolve",
    "    return",
    "label .part:",
    "default x = 1 + 1",
    "default s = \"a\" * 3",
    "define y = not x",
    "default z = \"a\" in \"abc\"",
    "default w = x and y",
    "    while x < 3:",
    "init python:",
    "    python:",
    "        x = 2",
    "menu %:",
};

constexpr unsigned kRawLine = 0xC0;

struct ScriptFile {
  std::string path;
  std::string text;
  bool missing = false;  // listed, not written
  bool twice = false;    // listed twice in a row
  std::vector<std::string> sureLabels;  // label names of its template lines that nothing before can swallow
};

struct Game {
  unsigned options = 0;
  std::string graph = "-";
  bool image = false;
  std::string shortNames;
  std::string displayNames;
  std::string extraLines;
  std::vector<ScriptFile> scripts;
};

// The input, read front to back; what is past its end reads as nothing.
struct Reader {
  std::string_view rest;

  unsigned Byte() {
    if (rest.empty()) return 0;
    const unsigned value = static_cast<unsigned char>(rest.front());
    rest.remove_prefix(1);
    return value;
  }
  std::string Take(std::size_t size) {
    const std::string taken(rest.substr(0, std::min(size, rest.size())));
    rest.remove_prefix(taken.size());
    return taken;
  }
  std::string Chunk() { return Take(Byte()); }
  // The bytes up to the next line feed, without it.
  std::string Line() {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string line = Take(end);
    Take(1);
    return line;
  }
};

// Gives the script's text: `lines` lines, each a template or raw bytes.
void DecodeLines(Reader& in, ScriptFile& script) {
  const unsigned lines = in.Byte();
  bool sure = true;  // no raw line yet, which might open a string or block
  for (unsigned k = 0; k < lines && !in.rest.empty(); ++k) {
    const unsigned op = in.Byte();
    if (op >= kRawLine) {
      script.text += in.Line() + "\n";
      sure = false;
      continue;
    }
    const std::string_view name = kLabelNames[op / kTemplates.size() % kLabelNames.size()];
    std::string line(kTemplates[op % kTemplates.size()]);
    if (const std::size_t at = line.find('%'); at != std::string::npos) line.replace(at, 1, name);
    if (sure && op % kTemplates.size() == 0) script.sureLabels.emplace_back(name);
    script.text += line + "\n";
  }
}

// Gives the list lines with every path kept inside the run's folder: a line
// that begins with "/" (after a byte-order mark, if any) gets "_" in front,
// unless it is a comment, and every ".." becomes "._".
std::string InsideTheFolder(std::string_view lines) {
  std::string safe;
  while (!lines.empty()) {
    const std::size_t end = std::min(lines.find('\n'), lines.size() - 1);
    std::string_view line = lines.substr(0, end + 1);
    lines.remove_prefix(line.size());
    const bool comment = line.starts_with("//");
    if (line.starts_with("\xEF\xBB\xBF")) {
      safe += line.substr(0, 3);
      line.remove_prefix(3);
    }
    if (line.starts_with('/') && !comment) safe += '_';
    for (std::size_t at = line.find(".."); at != std::string_view::npos; at = line.find("..")) {
      safe += line.substr(0, at);
      safe += "._";
      line.remove_prefix(at + 2);
    }
    safe += line;
  }
  return safe;
}

Game DecodeGame(Reader& in) {
  Game game;
  game.options = in.Byte();
  const unsigned graph = in.Byte();
  game.graph = kGraphs[graph % kGraphs.size()];
  game.image = (graph & 8) != 0;
  game.shortNames = in.Chunk();
  game.displayNames = in.Chunk();
  game.extraLines = in.Chunk();
  game.extraLines = InsideTheFolder(game.extraLines);
  const unsigned count = in.Byte() % 4 + 1;
  for (unsigned k = 0; k < count; ++k) {
    const unsigned slot = in.Byte();
    ScriptFile& script = game.scripts.emplace_back();
    script.path = kScriptPaths[slot % kScriptPaths.size()];
    script.missing = (slot & 32) != 0;
    script.twice = (slot & 64) != 0;
    DecodeLines(in, script);
  }
  return game;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  const fs::path file(path);
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ScriptList(const Game& game) {
  std::string list;
  for (const ScriptFile& script : game.scripts) {
    list += script.path + "\n";
    if (script.twice) list += script.path + "\n";
  }
  const std::string extra = game.extraLines.empty() || game.extraLines.ends_with('\n') ? game.extraLines
                                                                                        : game.extraLines + "\n";
  return (game.options & kExtraLinesFirst) != 0 ? extra + list : list + extra;
}

// Gives nothing; writes the game into the current (empty) folder.
void WriteGame(const Game& game) {
  fs::create_directory("output");
  if ((game.options & kNoShortNames) == 0) WriteFile("charnames.txt", game.shortNames);
  if ((game.options & kNoDisplayNames) == 0) WriteFile("charnames_fixed.txt", game.displayNames);
  if ((game.options & kNoScriptList) == 0) WriteFile("scriptfiles.txt", ScriptList(game));
  for (const ScriptFile& script : game.scripts) {
    // A path that an earlier script of the game named too is written again.
    if (!script.missing) WriteFile(script.path, script.text);
  }
  if (game.image) WriteFile("game/images/bg room.png", "");
}

std::vector<std::string> Arguments(const Game& game) {
  std::vector<std::string> arguments;
  if ((game.options & kRenpy) != 0) arguments.push_back("--renpy");
  if ((game.options & kVerify) != 0) arguments.push_back("--verify");
  if ((game.options & kReport) != 0) arguments.push_back("--report");
  if (game.graph != "-") arguments.insert(arguments.end(), {"--graph", game.graph});
  arguments.insert(arguments.end(), {"-j", (game.options & kTwoJobs) != 0 ? "2" : "1"});
  return arguments;
}

struct RunResult {
  int status = 0;
  std::string out;
  std::string err;
};

RunResult Run(const Game& game) {
  std::ostringstream out;
  std::ostringstream err;
  RunResult result;
  result.status = scriptfold::RunScriptfold(Arguments(game), {out, err});
  result.out = out.str();
  result.err = err.str();
  return result;
}

// What the folder holds: each regular file's bytes and the marks of a write.
struct FileState {
  std::string bytes;
  std::int64_t modified = 0;  // nanoseconds
  ino_t inode = 0;
  bool operator==(const FileState&) const = default;
};
using FolderState = std::map<std::string, FileState>;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

FolderState Snapshot() {
  FolderState state;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(".")) {
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    const std::int64_t modified = std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
    state[entry.path().string()] = {ReadBytes(entry.path()), modified, info.st_ino};
  }
  return state;
}

// The current run, for the message of a failed check.
struct Verdict {
  const Game* game = nullptr;
  const RunResult* run = nullptr;
  std::string home;    // the folder to go back to
  std::string folder;  // the run's temporary folder
};
Verdict current;

std::string Describe(const Game& game) {
  std::string text = "arguments:";
  for (const std::string& argument : Arguments(game)) text += " [" + argument + "]";
  text += "\nscriptfiles.txt:\n" + ScriptList(game);
  for (const ScriptFile& script : game.scripts) {
    text += "--- " + script.path + (script.missing ? " (not written)" : "") + "\n" + script.text;
  }
  return text;
}

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "whole run: %s\n", message.c_str());
  if (current.game != nullptr) std::fprintf(stderr, "%s\n", Describe(*current.game).c_str());
  if (current.run != nullptr) {
    std::fprintf(stderr, "status %d\nstdout:\n%s\nstderr:\n%.6000s\n", current.run->status, current.run->out.c_str(),
                 current.run->err.c_str());
  }
  // The fuzzer writes its finding relative to the folder it started in.
  if (!current.home.empty() && ::chdir(current.home.c_str()) == 0) {
    std::error_code ignored;
    fs::remove_all(current.folder, ignored);
  }
  std::abort();
}

// A fresh Lua state; `libraries` opens the standard libraries but those of
// files and the system.
std::unique_ptr<lua_State, void (*)(lua_State*)> NewLua(bool libraries) {
  std::unique_ptr<lua_State, void (*)(lua_State*)> lua(luaL_newstate(), lua_close);
  if (!lua) Fail("no memory for a Lua state");
  if (libraries) {
    luaL_openlibs(lua.get());
    for (const char* name : {"io", "os", "package", "require", "dofile", "loadfile", "debug"}) {
      lua_pushnil(lua.get());
      lua_setglobal(lua.get(), name);
    }
  }
  // A chunk that runs too long fails as if it raised an error.
  lua_sethook(
      lua.get(), [](lua_State* state, lua_Debug*) { luaL_error(state, "runs too long"); }, LUA_MASKCOUNT, 10000000);
  return lua;
}

// Gives Lua's error when the chunk does not load or raises an error when run.
std::string RunChunk(lua_State* lua, const std::string& text, const std::string& name) {
  const std::string chunk = "=" + name;
  if (luaL_loadbufferx(lua, text.data(), text.size(), chunk.c_str(), "t") != LUA_OK ||
      lua_pcall(lua, 0, 0, 0) != LUA_OK) {
    const char* message = lua_tostring(lua, -1);
    return message != nullptr ? message : "an error without a message";
  }
  return {};
}

bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Gives nothing; checks each Lua file in output/ against the exit status.
void CheckLuaFiles(const Game& game, const RunResult& run, const FolderState& files) {
  const bool mustLoad = run.status == 0 || (game.options & kVerify) != 0;
  for (const auto& [path, file] : files) {
    if (!path.starts_with("./output/")) continue;
    if (!path.ends_with(".lua")) {
      if (path != "./" + game.graph) Fail("the run left " + path + " in output/, which is no Lua file");
      continue;
    }
    const std::string refusal = luaload::LoadError(file.bytes, path);
    if (mustLoad && !refusal.empty()) Fail(path + " does not load in Lua, yet the run did not fail: " + refusal);
    // Only with --renpy is Flow.lua the flow's glue; otherwise it is the module of a script named Flow.
    if (run.status == 0 && path == "./output/Flow.lua" && (game.options & kRenpy) != 0) {
      const std::string error = RunChunk(NewLua(true).get(), file.bytes, path);
      if (!error.empty()) Fail("Flow.lua raises an error when it runs, yet the run did not fail: " + error);
    }
  }
}

// Gives nothing; checks that a failed run says why, and how a run ends.
void CheckStatus(const RunResult& run) {
  if (run.status == 2) {
    if (!run.out.empty()) Fail("a usage error printed on standard output");
    return;
  }
  if (run.status != 0 && run.status != 1) Fail("exit status " + std::to_string(run.status));
  if (!run.out.ends_with(run.status == 0 ? "\nsuccesful!" : "\nfailed!")) Fail("the closing line and status differ");
  if (run.status == 1 && !Has(run.out, "Failed to") && !Has(run.err, ": error: ") &&
      !Has(run.err, "the module will not load")) {
    Fail("the run failed without saying why");
  }
}

// Gives the Lua string that `text` makes between double quotes, or fails.
std::string LuaString(lua_State* lua, const std::string& text, const std::string& what) {
  const std::string chunk = "return \"" + text + "\"";
  if (luaL_loadbufferx(lua, chunk.data(), chunk.size(), "=literal", "t") != LUA_OK ||
      lua_pcall(lua, 0, 1, 0) != LUA_OK || lua_type(lua, -1) != LUA_TSTRING) {
    Fail("the label index cannot hold the " + what + " '" + text + "' as a Lua string");
  }
  std::size_t size = 0;
  const char* bytes = lua_tolstring(lua, -1, &size);
  std::string value(bytes, size);
  lua_pop(lua, 1);
  return value;
}

// Gives each label of the scripts the run converted and the module that the
// label index must name for it (the last script's that defines it), as the
// texts that stand between the quotes; checks the sure labels on the way.
std::vector<std::pair<std::string, std::string>> ConvertedLabels(const Game& game) {
  using namespace scriptfold;
  const ScriptLayout layout = (game.options & kRenpy) != 0 ? ScriptLayout::Renpy : ScriptLayout::Flat;
  std::vector<std::pair<std::string, std::string>> labels;
  for (const std::string& path : ParseListText(ReadBytes("scriptfiles.txt"))) {
    const std::string baseName = LastPiece(path, '/');
    const std::string module = ModuleName(baseName);
    if (IsLabelIndexName(module) || (layout == ScriptLayout::Renpy && EqualsIgnoringCase(module, "Flow.lua"))) {
      continue;
    }
    ScriptLines script;
    if (LoadScriptFile(path, script).status != LoadStatus::Read) continue;
    const ScriptConversion conversion = ConvertScript(script, {}, {path, baseName, baseName}, layout);
    for (const LabelIndexEntry& label : conversion.labels.index) {
      labels.emplace_back(label.labelName, MendQuotedValue(module));
    }
    // The file holds what the last script of the game written at that path holds.
    const auto written = std::find_if(game.scripts.rbegin(), game.scripts.rend(),
                                      [&](const ScriptFile& file) { return file.path == path && !file.missing; });
    if (written != game.scripts.rend()) {
      for (const std::string& name : written->sureLabels) {
        // The flat layout drops a label's first three letters.
        const std::string key = layout == ScriptLayout::Renpy ? name : (name.size() > 3 ? name.substr(3) : "");
        const bool found = std::any_of(conversion.labels.index.begin(), conversion.labels.index.end(),
                                       [&](const LabelIndexEntry& label) { return label.labelName == key; });
        if (!found) Fail(path + " does not record its label '" + key + "'");
      }
    }
  }
  return labels;
}

// Gives nothing; checks that the label index names every label of the
// converted scripts with the module of the last one that defines it.
void CheckLabelIndex(const Game& game, const RunResult& run, const FolderState& files) {
  if (run.status == 2 || (game.options & kNoScriptList) != 0) {
    for (const auto& [path, file] : files) {
      if (path.starts_with("./output/")) Fail("a run that converts nothing wrote " + path);
    }
    return;
  }
  const auto index = files.find("./output/LabelIndex.lua");
  if (index == files.end()) {
    if (!Has(run.out, "Failed to create index file!") && !Has(run.err, "the label index will not load")) {
      Fail("the batch wrote no label index and said nothing of it");
    }
    return;
  }
  const auto lua = NewLua(false);
  const std::string error = RunChunk(lua.get(), index->second.bytes, index->first);
  if (!error.empty()) Fail("the label index does not run in Lua: " + error);
  std::map<std::string, std::string> expected;  // the last script's module wins
  for (const auto& [label, module] : ConvertedLabels(game)) {
    expected[LuaString(lua.get(), label, "label")] = LuaString(lua.get(), module, "module name");
  }
  for (const auto& [label, module] : expected) {
    lua_getglobal(lua.get(), "LABELINDEX");
    if (lua_type(lua.get(), -1) != LUA_TTABLE) Fail("the label index defines no table LABELINDEX");
    lua_pushlstring(lua.get(), label.data(), label.size());
    lua_gettable(lua.get(), -2);
    std::size_t size = 0;
    const char* named = lua_tolstring(lua.get(), -1, &size);
    if (named == nullptr) Fail("the label index lacks the label '" + label + "'");
    if (std::string(named, size) != module) {
      Fail("the label index names " + std::string(named, size) + " for '" + label + "', not " + module);
    }
    lua_pop(lua.get(), 2);
  }
}

// Gives nothing; runs the program again and checks that it writes nothing.
void CheckSecondRun(const Game& game, const RunResult& first, const FolderState& before) {
  const RunResult second = Run(game);
  const FolderState after = Snapshot();
  if (second.status != first.status) {
    Fail("a second run ends with status " + std::to_string(second.status) + "; its stdout:\n" + second.out +
         "\nits stderr:\n" + second.err);
  }
  for (const auto& [path, file] : after) {
    const auto old = before.find(path);
    if (old == before.end()) Fail("a second run wrote the new file " + path);
    if (old->second.bytes != file.bytes) Fail("a second run changed the bytes of " + path);
    if (!(old->second == file)) Fail("a second run wrote " + path + " again (same bytes)");
  }
  for (const auto& [path, file] : before) {
    if (!after.contains(path)) Fail("a second run removed " + path);
  }
}

void CheckRun(const Game& game) {
  const RunResult run = Run(game);
  current.run = &run;
  if (std::getenv("WHOLE_RUN_SHOW") != nullptr) {
    std::fprintf(stderr, "%s\nstatus %d\nstdout:\n%s\nstderr:\n%s\n", Describe(game).c_str(), run.status,
                 run.out.c_str(), run.err.c_str());
  }
  const FolderState files = Snapshot();
  CheckStatus(run);
  CheckLuaFiles(game, run, files);
  CheckLabelIndex(game, run, files);
  CheckSecondRun(game, run, files);
  current.run = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in{{reinterpret_cast<const char*>(data), size}};
  const Game game = DecodeGame(in);
  current = {&game, nullptr, fs::current_path().string(), {}};
  std::string folder = (fs::temp_directory_path() / "whole_run_XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) Fail("cannot make a temporary folder");
  current.folder = folder;
  if (::chdir(folder.c_str()) != 0) Fail("cannot enter " + folder);
  WriteGame(game);
  CheckRun(game);
  if (::chdir(current.home.c_str()) != 0) Fail("cannot go back to " + current.home);
  fs::remove_all(folder);
  current = {};
  return 0;
}
