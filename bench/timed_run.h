// Timed runs in child processes: a program, or the floor (reading the
// inputs and writing the outputs, nothing else). Each run goes through a
// small launcher process started afresh from the benchmark's own program,
// so that the peak memory of the child is its own and not that of the
// benchmark, which holds large inputs.
#pragma once

#include <string>
#include <vector>

namespace bench {

// What one timed run gives.
struct RunFigures {
  double seconds = 0;   // wall time from start to exit
  double cpuSeconds = 0;  // processor time it took, user and system, on all its threads
  long peakKb = 0;      // peak resident memory of the program, in KiB
  bool succeeded = false;
};

// Gives the figures of running `program` with `arguments` in `folder`, its
// standard output discarded and its standard error written to the file
// `errors` (discarded too when `errors` is empty); `self` is the benchmark
// program.
RunFigures RunProgram(const std::string& self, const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, const std::string& errors = {});

// Writes the floor's file list to `listPath`: each input to read, and each
// output to write once more (from `outputs[k]` to `copies[k]`).
void WriteFloorList(const std::string& listPath, const std::vector<std::string>& inputs,
                    const std::vector<std::string>& outputs, const std::vector<std::string>& copies);

// Gives the figures of the floor of the list at `listPath`: the outputs are
// loaded first, then the time covers reading every input whole and writing
// every output whole through a temporary file renamed into place.
RunFigures RunFloor(const std::string& self, const std::string& listPath);

// Gives the exit status of the launcher, when the benchmark program was
// started as one ("--run FOLDER ERRORS PROGRAM ARGUMENTS...", ERRORS "-" for
// none, or "--floor LIST"):
// it reports its figures on standard output. Gives -1 for other arguments.
int RunLauncher(int argc, char** argv);

// Gives the median of `values` (which must not be empty).
double Median(std::vector<double> values);

}  // namespace bench
