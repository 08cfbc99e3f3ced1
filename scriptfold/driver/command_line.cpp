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
    "  -h, --help          show this text\n"
    "      --version       show the version\n";

namespace {

struct OptionRow {
  std::string_view name;
  bool CommandLine::*flag;
};

constexpr std::array<OptionRow, 6> kOptions = {{
    {"-h", &CommandLine::help},
    {"--help", &CommandLine::help},
    {"--version", &CommandLine::version},
    {"--init", &CommandLine::init},
    {"--renpy", &CommandLine::renpy},
    {"--report", &CommandLine::report},
}};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool options = true;
  for (const std::string& argument : arguments) {
    if (options && argument == "--") {
      options = false;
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
