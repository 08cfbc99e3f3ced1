// Writing a generated file safely, for both programs: CR LF line ends, and
// the target replaced only once the whole text is on disk.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace textfile {

// The size of a TextFileOutput's buffer.
inline constexpr std::size_t kTextFileBuffer = 1 << 17;

// A generated file being written: a temporary file beside its target, filled
// through a buffer with every "\n" turned into "\r\n" on the way. An output
// that goes away without a successful commit removes its temporary file, so
// no error path has to clean up. It can be moved but not copied.
struct TextFileOutput {
  std::string path;
  std::string temporary;  // empty when no temporary file is left to remove
  int fd = -1;
  std::unique_ptr<char[]> buffer;  // of kTextFileBuffer bytes, the first `used` of them held text
  std::size_t used = 0;
  bool ok = false;  // the temporary file exists and every write so far went through

  TextFileOutput() = default;
  TextFileOutput(TextFileOutput&& other) noexcept;
  TextFileOutput& operator=(TextFileOutput&& other) noexcept;
  TextFileOutput(const TextFileOutput&) = delete;
  TextFileOutput& operator=(const TextFileOutput&) = delete;
  ~TextFileOutput();
};

// Gives `text` with every "\n" turned into "\r\n".
std::string WithCrLf(std::string_view text);

// Gives an output on a new temporary file beside `path`, named
// `path`.tmpXXXXXX and unique to this process and file; it is not ok (and no
// file is made) when `path` is a folder, exists but may not be written, or
// the temporary file cannot be made. A replaced file's permission bits are
// given to the new one.
TextFileOutput OpenTextFile(const std::string& path);

// Gives nothing; appends `text` to the output with CR LF line ends (nothing
// once it failed).
void PutText(TextFileOutput& out, std::string_view text);

// Gives nothing; appends `bytes` to the output as they are, for text whose
// line ends are already CR LF (nothing once it failed).
void PutBytes(TextFileOutput& out, std::string_view bytes);

// Gives true when everything put so far went to disk; closes the temporary
// file, which stays until the output is committed or goes away. Nothing can
// be put after it.
bool FinishTextFile(TextFileOutput& out);

// Gives true when everything put went to disk and the temporary file was
// renamed over the target (finishing it first when that was not done); the
// temporary file is removed otherwise.
bool CommitTextFile(TextFileOutput& out);

// Gives true when `text` (with CR LF line ends) was written in full to a
// temporary file beside `path` and renamed over it; an existing file is
// left untouched otherwise.
bool WriteTextFile(const std::string& path, std::string_view text);

// Gives the number of temporary files removed from `folder`: the regular
// files named as OpenTextFile names them ("TARGET.tmp", a process id, "-",
// a count and four letters or digits), for a TARGET that `isTarget` accepts,
// of a process that no longer exists on this machine (a run that was
// killed). A live run's files, and every file of another name, stay.
std::size_t RemoveDeadTemporaries(const std::string& folder,
                                  const std::function<bool(std::string_view target)>& isTarget);

}  // namespace textfile
