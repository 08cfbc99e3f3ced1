/*
 * Measures a program's wall time, CPU time and peak memory from a separate launcher process, along
 * with a floor: the bare cost of reading the same inputs and writing the same outputs. RunProgram
 * and RunFloor go through Launch, which starts the executable `self` with "--run" or "--floor" and
 * reads its standard output through a pipe. RunLauncher is the receiving end of those arguments;
 * it does the timed work and prints one line of four figures, which Launch parses. The list read
 * by the floor run must already have been written by WriteFloorList.
 */
#include "bench/timed_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Gives the user and system time of `usage`, in seconds.
double CpuSeconds(const struct rusage& usage) {
  const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Gives the exit status of the child `pid` (-1 when it did not exit), and its usage.
int WaitFor(pid_t pid, struct rusage& usage) {
  int status = 0;
  // A signal can interrupt the wait before the child has ended, so EINTR means wait again; any
  // other error gives -1, the same as a child killed by a signal.
  while (::wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Loops because write may take only part of the data. A result of zero counts as failure, which
// keeps the loop from spinning without progress.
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

// Reads to the end of the file and drops the data, each read overwriting the last. `buffer` must
// not be empty, since a read of size zero returns 0 and would pass for the end of the file.
bool ReadWhole(const std::string& path, std::vector<char>& buffer) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t got = 0;
  while ((got = ::read(fd, buffer.data(), buffer.size())) > 0) {
  }
  ::close(fd);
  return got == 0;
}

// Writes beside the target under a ".floor" name and then renames, so `path` is replaced in one
// step and only after a complete write. On failure the temporary file stays behind.
bool WriteWhole(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".floor";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  // The close comes first in the expression so that it happens even after a failed write; its own
  // error also counts as a failure.
  ok = ::close(fd) == 0 && ok;
  return ok && std::rename(temporary.c_str(), path.c_str()) == 0;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Starts the launcher with `arguments` and gives the figures it reports.
RunFigures Launch(const std::string& self, std::vector<std::string> arguments) {
  // argv points into these strings, so `arguments` must not change once the pointers are taken.
  arguments.insert(arguments.begin(), self);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int report[2];
  if (::pipe(report) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(report[1], 1);
    ::execv(self.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(report[1]);
  std::string text;
  char buffer[256];
  ssize_t got = 0;
  // Reading ends only when every copy of the pipe's write end is closed, which is why the parent
  // closes its own copy first. Reading before waiting also means the child cannot block on a full
  // pipe.
  while ((got = ::read(report[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
    if (got > 0) text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(report[0]);
  struct rusage usage {};
  const int status = pid > 0 ? WaitFor(pid, usage) : -1;
  RunFigures figures;
  int succeeded = 0;
  // Success needs all four figures, a launcher that exited with 0, and a fourth figure of 1. A
  // failed fork or exec leaves the text empty and so never gets that far.
  if (std::sscanf(text.c_str(), "%lf %lf %ld %d", &figures.seconds, &figures.cpuSeconds, &figures.peakKb,
                  &succeeded) == 4) {
    figures.succeeded = status == 0 && succeeded == 1;
  }
  return figures;
}

void Report(double seconds, double cpuSeconds, long peakKb, bool succeeded) {
  std::printf("%.6f %.6f %ld %d\n", seconds, cpuSeconds, peakKb, succeeded ? 1 : 0);
  std::fflush(stdout);
}

// Runs the program of "--run FOLDER ERRORS PROGRAM ARGUMENTS..." and reports its figures.
int LaunchProgram(char** argv) {
  // The clock starts before the fork, so the wall time includes starting the program.
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const bool keep = std::strcmp(argv[1], "-") != 0;
    int null = ::open("/dev/null", O_WRONLY);
    // Opened before chdir, so a relative errors path is resolved against the launcher's folder,
    // while a relative program path is resolved inside the run folder. Standard output goes to
    // /dev/null because the inherited one carries the report line.
    int errors = keep ? ::open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0666) : null;
    if (null < 0 || errors < 0 || ::dup2(null, 1) < 0 || ::dup2(errors, 2) < 0 || ::chdir(argv[0]) != 0) {
      ::_exit(127);
    }
    ::execv(argv[2], argv + 2);
    ::_exit(127);
  }
  struct rusage usage {};
  const int status = pid > 0 ? WaitFor(pid, usage) : -1;
  Report(SecondsSince(start), CpuSeconds(usage), usage.ru_maxrss, status == 0);
  // Returns 0 even when the program failed; that failure travels in the fourth figure.
  return 0;
}

// Runs the floor of "--floor LIST" and reports its figures.
int LaunchFloor(const char* listPath) {
  std::vector<std::string> inputs;
  std::vector<std::pair<std::string, std::string>> outputs;  // where to write, what
  std::ifstream list(listPath);
  // One file a line: "in\tPATH", or "out\tFROM\tTO".
  std::string line;
  while (std::getline(list, line)) {
    const std::size_t first = line.find('\t');
    // For "out\ta\tb", `first` is 3 and `second` is 5, giving "a" as the source and "b" as the
    // target.
    const std::size_t second = line.find('\t', first + 1);
    if (line.starts_with("in\t")) inputs.push_back(line.substr(first + 1));
    if (line.starts_with("out\t") && second != std::string::npos) {
      // The contents are loaded here, before the clock starts, so the floor counts only writing
      // the outputs and not reading them.
      outputs.emplace_back(line.substr(second + 1), ReadFile(line.substr(first + 1, second - first - 1)));
    }
  }
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  struct rusage before {};
  ::getrusage(RUSAGE_SELF, &before);
  const Clock::time_point start = Clock::now();
  // The call stands left of `&& ok` so that one failure does not skip the remaining files, which
  // would make the floor look shorter.
  for (const std::string& input : inputs) ok = ReadWhole(input, buffer) && ok;
  for (const auto& [path, bytes] : outputs) ok = WriteWhole(path, bytes) && ok;
  const double seconds = SecondsSince(start);
  struct rusage after {};
  ::getrusage(RUSAGE_SELF, &after);
  // Subtracting the earlier usage removes the CPU time spent on loading the list and outputs. Peak
  // memory is not measured for the floor and is reported as 0.
  Report(seconds, CpuSeconds(after) - CpuSeconds(before), 0, ok);
  return 0;
}

}  // namespace

RunFigures RunProgram(const std::string& self, const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, const std::string& errors) {
  std::vector<std::string> launch = {"--run", folder, errors.empty() ? "-" : errors, program};
  launch.insert(launch.end(), arguments.begin(), arguments.end());
  return Launch(self, launch);
}

void WriteFloorList(const std::string& listPath, const std::vector<std::string>& inputs,
                    const std::vector<std::string>& outputs, const std::vector<std::string>& copies) {
  std::ofstream list(listPath);
  for (const std::string& input : inputs) list << "in\t" << input << "\n";
  // Pairs each output with the copy of the same index; extra entries in the longer list are
  // ignored.
  for (std::size_t k = 0; k < outputs.size() && k < copies.size(); ++k) {
    list << "out\t" << outputs[k] << "\t" << copies[k] << "\n";
  }
}

RunFigures RunFloor(const std::string& self, const std::string& listPath) { return Launch(self, {"--floor", listPath}); }

// Gives -1 when the arguments are not a launcher call. "--run" needs at least five arguments,
// counting the executable, the folder, the errors path and the program.
int RunLauncher(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "--run") == 0) return LaunchProgram(argv + 2);
  if (argc == 3 && std::strcmp(argv[1], "--floor") == 0) return LaunchFloor(argv[2]);
  return -1;
}

// Needs at least one value. Sorts its own copy, so the caller's order is kept; 10, 1, 4, 2 gives
// (2 + 4) / 2 = 3.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace bench
