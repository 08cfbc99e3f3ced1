// Running a program, or a piece of work, in a child process and measuring
// its wall time and peak resident memory.
#pragma once

#include <string>
#include <vector>

namespace bench {

// What one timed run gives.
struct RunFigures {
  double seconds = 0;   // wall time from start to exit
  long peakKb = 0;      // peak resident memory of the child, in KiB
  bool succeeded = false;
};

// Gives the figures of running `program` with `arguments` in `folder`, its
// standard output and standard error discarded.
RunFigures RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder);

// One file of the floor: the input read, or the output written.
struct FloorFile {
  std::string path;
  std::string bytes;  // the bytes to write; empty for an input that is only read
};

// Gives the figures of the floor in a child process: every input file read
// whole and every output written whole (through a temporary file renamed
// into place, as the converters do).
RunFigures RunFloor(const std::vector<std::string>& inputs, const std::vector<FloorFile>& outputs);

// Gives the median of `values` (which must not be empty).
double Median(std::vector<double> values);

}  // namespace bench
