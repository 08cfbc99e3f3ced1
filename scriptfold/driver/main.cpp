// scriptfold: converts Ren'Py scripts into Lua modules for the Orvane engine.
#include <csignal>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "scriptfold/driver/batch_driver.h"

int main(int argc, char** argv) {
  // A file size limit must show as a failed write, not end the run.
  std::signal(SIGXFSZ, SIG_IGN);
  std::ios::sync_with_stdio(false);
  try {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return scriptfold::RunScriptfold(arguments, {std::cout, std::cerr});
  } catch (const std::bad_alloc&) {
    // Every module put in place so far is complete; the others, and the
    // label index, stay as they were.
    std::cout << "\nfailed!";
    std::cout.flush();
    std::cerr << "scriptfold: error: out of memory; the run stopped, and the files it had not yet written "
                 "are as they were\n";
    return 1;
  }
}
