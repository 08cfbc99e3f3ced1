// Scoped folders for unit tests that touch the file system: a fresh
// temporary folder per test, removed with everything in it at scope end, and
// a change of the working folder that is undone at scope end.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

// A new, empty folder under the system's temporary folder, made with
// mkdtemp so that tests running at once never share one; it and everything
// in it is removed when the value goes away.
struct ScopedTempDir {
  std::filesystem::path path;

  ScopedTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scriptfold-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
    }
    path = pattern;
  }
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  ~ScopedTempDir() {
    // A test may have taken write or search rights away inside the folder.
    std::error_code error;
    ::chmod(path.c_str(), 0700);
    for (auto it = std::filesystem::recursive_directory_iterator(path, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (it->is_directory(error) && !it->is_symlink(error)) ::chmod(it->path().c_str(), 0700);
    }
    std::filesystem::remove_all(path, error);
  }
};

// Makes `folder` the working folder until the value goes away, then returns
// to the one before.
struct ScopedCurrentDir {
  std::filesystem::path previous;

  explicit ScopedCurrentDir(const std::filesystem::path& folder) : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;
  ~ScopedCurrentDir() {
    std::error_code error;
    std::filesystem::current_path(previous, error);
  }
};

}  // namespace testsupport
