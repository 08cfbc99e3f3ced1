// scriptfold: converts Ren'Py scripts into Lua modules for the Orvane engine.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "scriptfold/driver/batch_driver.h"

int main(int argc, char** argv) {
  // A file size limit must show as a failed write, not end the run.
  std::signal(SIGXFSZ, SIG_IGN);
  std::ios::sync_with_stdio(false);
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return scriptfold::RunScriptfold(arguments, {std::cout, std::cerr});
}
