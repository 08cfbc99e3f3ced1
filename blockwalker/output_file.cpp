#include "blockwalker/output_file.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace blockwalker {

namespace {

// How many temporary names are tried before giving up.
constexpr int kTemporaryAttempts = 100;

// How many converted bytes are gathered before they are written.
constexpr std::size_t kPieceSize = 1 << 16;

// Gives a newly created file beside `path` (never an existing one), or a
// null file when none could be created; `temporary` receives its name.
std::FILE* CreateTemporary(const std::string& path, std::string& temporary) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    std::string candidate = path + ".tmp";
    if (attempt > 0) candidate += std::to_string(attempt);
    // "x" refuses to open a file that already exists.
    if (std::FILE* file = std::fopen(candidate.c_str(), "wbx")) {
      temporary = std::move(candidate);
      return file;
    }
  }
  return nullptr;
}

void WriteBuffer(OutputFile& output) {
  if (!output.failed && !output.buffer.empty()) {
    output.failed = std::fwrite(output.buffer.data(), 1, output.buffer.size(), output.file) != output.buffer.size();
  }
  output.buffer.clear();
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

OutputFile OpenOutputFile(const std::string& path) {
  OutputFile output;
  output.failed = true;
  // An existing file the user may not write is refused, as opening it for
  // writing would be, rather than replaced behind its permissions.
  std::error_code error;
  if (std::filesystem::exists(path, error) && ::access(path.c_str(), W_OK) != 0) return output;
  output.file = CreateTemporary(path, output.temporary);
  if (output.file == nullptr) return output;
  output.failed = false;
  output.buffer.reserve(kPieceSize + kPieceSize / 8);
  return output;
}

void AppendOutput(OutputFile& output, std::string_view text) {
  if (output.failed) return;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
    output.buffer.append(text.substr(start, end - start));
    output.buffer.append("\r\n");
    start = end + 1;
    if (output.buffer.size() >= kPieceSize) WriteBuffer(output);
  }
  output.buffer.append(text.substr(start));
  if (output.buffer.size() >= kPieceSize) WriteBuffer(output);
}

bool FinishOutputFile(OutputFile& output, const std::string& path) {
  if (output.file == nullptr) return false;
  WriteBuffer(output);
  const bool closed = std::fclose(output.file) == 0;
  output.file = nullptr;
  std::error_code error;
  if (!output.failed && closed) {
    std::filesystem::rename(output.temporary, path, error);
    if (!error) return true;
  }
  std::filesystem::remove(output.temporary, error);
  return false;
}

void DiscardOutputFile(OutputFile& output) {
  if (output.file == nullptr) return;
  std::fclose(output.file);
  output.file = nullptr;
  std::error_code error;
  std::filesystem::remove(output.temporary, error);
}

bool WriteOutputFile(const std::string& path, std::string_view text) {
  OutputFile output = OpenOutputFile(path);
  AppendOutput(output, text);
  return FinishOutputFile(output, path);
}

}  // namespace blockwalker
