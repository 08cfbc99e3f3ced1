// Writing a generated file safely: CR LF line ends, and the target replaced
// only once the whole text is on disk.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace scriptfold {

// The size of a TextFileOutput's buffer.
inline constexpr std::size_t kTextFileBuffer = 1 << 17;

// A generated file being written: a temporary file beside its target, filled
// through a buffer with every "\n" turned into "\r\n" on the way.
struct TextFileOutput {
  std::string path;
  std::string temporary;
  int fd = -1;
  std::unique_ptr<char[]> buffer;  // of kTextFileBuffer bytes, the first `used` of them held text
  std::size_t used = 0;
  bool ok = false;  // the temporary file exists and every write so far went through
};

// Gives `text` with every "\n" turned into "\r\n".
std::string WithCrLf(std::string_view text);

// Gives an output on a new temporary file beside `path`; not ok (and no file
// made) when `path` is a folder, may not be written or the file cannot be made.
TextFileOutput OpenTextFile(const std::string& path);

// Appends `text` to the output with CR LF line ends (nothing once it failed).
void PutText(TextFileOutput& out, std::string_view text);

// Gives true when everything put went to disk and the temporary file was
// renamed over the target; the temporary file is removed otherwise.
bool CommitTextFile(TextFileOutput& out);

// Gives true when `text` (with CR LF line ends) was written in full to a
// temporary file beside `path` and renamed over it; an existing file is
// left untouched otherwise.
bool WriteTextFile(const std::string& path, std::string_view text);

}  // namespace scriptfold
