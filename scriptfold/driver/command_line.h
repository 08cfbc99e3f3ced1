// The converter's command line: its options and the one script it may name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scriptfold {

// What the command line asks for.
struct CommandLine {
  bool help = false;     // -h, --help
  bool version = false;  // --version
  bool init = false;     // --init: prepare the folder for a first run
  bool renpy = false;    // --renpy: scripts in the standard Ren'Py layout
  bool report = false;   // --report: a table of what each script became
  bool verify = false;   // --verify: Lua's parser loads each module before it is put in place
  unsigned jobs = 0;     // -j N: scripts converted at a time; 0 for one per core
  std::string graph;     // --graph FILE: where to draw the story; empty for no picture
  bool hasAssets = false;  // --assets DIR given
  std::string assets;      // --assets DIR: the engine's folder to write; empty for none
  bool hasScript = false;
  std::string script;  // the one script to convert; without it, the batch
  std::string error;   // empty, or what is wrong with the arguments
};

// The usage text printed by --help and after a wrong argument.
extern const std::string_view kUsage;

// Gives the command line that `arguments` (without the program name) make.
// The first argument that is no option names the script and later ones are
// ignored; "--" ends the options, so that a script named "-x.rpy" can be
// converted.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace scriptfold
