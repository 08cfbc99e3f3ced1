#include "bench/timed_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Gives the figures of the child `pid`, started at `start`.
RunFigures Wait(pid_t pid, Clock::time_point start) {
  int status = 0;
  struct rusage usage {};
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  RunFigures figures;
  figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  figures.peakKb = usage.ru_maxrss;
  figures.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return figures;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t put = ::write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

bool ReadWhole(const std::string& path, std::vector<char>& buffer) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t got = 0;
  while ((got = ::read(fd, buffer.data(), buffer.size())) > 0) {
  }
  ::close(fd);
  return got == 0;
}

bool WriteWhole(const FloorFile& file) {
  const std::string temporary = file.path + ".floor";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, file.bytes.data(), file.bytes.size());
  ok = ::close(fd) == 0 && ok;
  return ok && std::rename(temporary.c_str(), file.path.c_str()) == 0;
}

}  // namespace

RunFigures RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    if (null < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  if (pid < 0) return {};
  return Wait(pid, start);
}

RunFigures RunFloor(const std::vector<std::string>& inputs, const std::vector<FloorFile>& outputs) {
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    for (const std::string& input : inputs) ok = ReadWhole(input, buffer) && ok;
    for (const FloorFile& output : outputs) ok = WriteWhole(output) && ok;
    ::_exit(ok ? 0 : 1);
  }
  if (pid < 0) return {};
  return Wait(pid, start);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace bench
