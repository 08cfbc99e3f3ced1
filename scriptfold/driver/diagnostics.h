// Warnings about the input, written in the compiler convention "PATH:LINE: warning: TEXT".
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace scriptfold {

// Where the warnings about one input file go.
struct Diagnostics {
  std::string path;              // the file as the user named it
  std::ostream* err = nullptr;   // standard error in the program; nothing is written when null
  std::size_t warnings = 0;      // how many were written
};

// Writes "PATH:LINE: warning: TEXT" and a line end.
void Warn(Diagnostics& diagnostics, std::uint32_t line, std::string_view text);

// Writes "PATH: warning: TEXT" and a line end, for a remark about the whole file.
void WarnFile(Diagnostics& diagnostics, std::string_view text);

// Writes "PATH:LINE: error: TEXT" and a line end.
void Error(Diagnostics& diagnostics, std::uint32_t line, std::string_view text);

}  // namespace scriptfold
