#include "scriptfold/driver/command_line.h"

#include <array>

namespace scriptfold {

const std::string_view kUsage =
    "Usage: scriptfold [OPTIONS] [SCRIPT]\n"
    "Converts Ren'Py scripts into Lua modules under ./output/ for the Orvane engine.\n"
    "\n"
    "  scriptfold SCRIPT   convert one script\n"
    "  scriptfold          convert every script listed in ./scriptfiles.txt and\n"
    "                      write ./output/LabelIndex.lua\n"
    "  scriptfold --init   write charnames.txt, charnames_fixed.txt, scriptfiles.txt\n"
    "                      and output/ from the game's .rpy files (never overwrites)\n"
    "\n"
    "Speakers are named by ./charnames.txt (short names) and ./charnames_fixed.txt\n"
    "(display names), paired line by line. ./output/ must exist.\n"
    "\n"
    "  --renpy             read scripts in the standard Ren'Py layout: label bodies\n"
    "                      indented by four spaces, whole label names, quoted file\n"
    "                      names without their extension\n"
    "  --report            after the run, print a table of what each script became\n"
    "  --verify            load each module and the label index with Lua 5.4's\n"
    "                      parser before putting it in place; one that Lua\n"
    "                      refuses fails the run\n"
    "  -j N                convert N scripts at a time (default: one per processor)\n"
    "  -h, --help          show this text\n"
    "      --version       show the version\n";

namespace {

struct OptionRow {
  std::string_view name;
  bool CommandLine::*flag;
};

constexpr std::array<OptionRow, 7> kOptions = {{
    {"-h", &CommandLine::help},
    {"--help", &CommandLine::help},
    {"--version", &CommandLine::version},
    {"--init", &CommandLine::init},
    {"--renpy", &CommandLine::renpy},
    {"--report", &CommandLine::report},
    {"--verify", &CommandLine::verify},
}};

// Gives the number of `-j N`, or 0 when `text` is no number from 1 to 1024.
unsigned JobCount(std::string_view text) {
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || value > 1024) return 0;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value <= 1024 ? value : 0;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool options = true;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    if (options && argument == "--") {
      options = false;
      continue;
    }
    if (options && argument.starts_with("-j")) {
      // "-j N" or "-jN".
      std::string_view count = std::string_view(argument).substr(2);
      if (count.empty() && k + 1 < arguments.size()) count = arguments[++k];
      line.jobs = JobCount(count);
      if (line.jobs == 0 && line.error.empty()) line.error = "-j takes a number of scripts from 1 to 1024";
      continue;
    }
    if (options && argument.size() > 1 && argument[0] == '-') {
      bool known = false;
      for (const OptionRow& row : kOptions) {
        if (argument == row.name) {
          line.*row.flag = true;
          known = true;
        }
      }
      if (!known && line.error.empty()) line.error = "unknown option '" + argument + "'";
      continue;
    }
    if (!line.hasScript) {
      line.hasScript = true;
      line.script = argument;
    }
  }
  if (line.error.empty() && line.init && line.hasScript) {
    line.error = "--init prepares the current folder and takes no script";
  }
  return line;
}

}  // namespace scriptfold
