// Writing the generated module: CR LF line ends, and the target replaced
// only after the whole text is on disk.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace blockwalker {

// A module on its way to disk: a temporary file beside the target and the
// bytes not yet handed to it.
struct OutputFile {
  std::FILE* file = nullptr;
  std::string temporary;
  std::string buffer;   // already with CR LF line ends
  bool failed = false;  // once set, nothing more is written
};

// Gives `text` with every "\n" stored as "\r\n".
std::string WithCrLf(std::string_view text);

// Gives an output file open on a new temporary file beside `path`; it is
// failed when `path` exists and the user may not write it, or when no
// temporary file could be created.
OutputFile OpenOutputFile(const std::string& path);

// Gives nothing; passes `text` on with every "\n" as "\r\n" (dropped once
// the file has failed).
void AppendOutput(OutputFile& output, std::string_view text);

// Gives true when every byte was written and the temporary file renamed over
// `path`; otherwise removes the temporary file, leaving `path` as it was.
bool FinishOutputFile(OutputFile& output, const std::string& path);

// Gives nothing; closes and removes the temporary file (for a run that stops
// before the module is complete).
void DiscardOutputFile(OutputFile& output);

// Gives true when `text` (with CR LF line ends) was written in full to a
// new file beside `path` and that file renamed over `path`; on failure the
// temporary file is removed and an existing `path` is left as it was. An
// existing `path` that the user may not write is refused.
bool WriteOutputFile(const std::string& path, std::string_view text);

}  // namespace blockwalker
