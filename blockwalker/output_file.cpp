#include "blockwalker/output_file.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace blockwalker {

namespace {

// How many temporary names are tried before giving up.
constexpr int kTemporaryAttempts = 100;

// How much of the text is converted to CR LF line ends at once.
constexpr std::size_t kPieceSize = 1 << 16;

struct TemporaryFile {
  std::FILE* file = nullptr;
  std::string path;
};

// Gives a newly created file beside `path` (never an existing one), or a
// null file when none could be created.
TemporaryFile CreateTemporary(const std::string& path) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    std::string candidate = path + ".tmp";
    if (attempt > 0) candidate += std::to_string(attempt);
    // "x" refuses to open a file that already exists.
    if (std::FILE* file = std::fopen(candidate.c_str(), "wbx")) return {file, candidate};
  }
  return {};
}

}  // namespace

std::string WithCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
    result.append(text.substr(start, end - start));
    result.append("\r\n");
    start = end + 1;
  }
  result.append(text.substr(start));
  return result;
}

bool WriteOutputFile(const std::string& path, std::string_view text) {
  // An existing file the user may not write is refused, as opening it for
  // writing would be, rather than replaced behind its permissions.
  std::error_code error;
  if (std::filesystem::exists(path, error) && ::access(path.c_str(), W_OK) != 0) return false;
  TemporaryFile temporary = CreateTemporary(path);
  if (temporary.file == nullptr) return false;
  // Converted a piece at a time, so a large module is not held twice.
  bool written = true;
  for (std::size_t at = 0; written && at < text.size(); at += kPieceSize) {
    const std::string bytes = WithCrLf(text.substr(at, kPieceSize));
    written = std::fwrite(bytes.data(), 1, bytes.size(), temporary.file) == bytes.size();
  }
  const bool closed = std::fclose(temporary.file) == 0;
  if (written && closed) {
    std::filesystem::rename(temporary.path, path, error);
    if (!error) return true;
  }
  std::filesystem::remove(temporary.path, error);
  return false;
}

}  // namespace blockwalker
