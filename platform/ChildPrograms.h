#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zeph {

// One program to run beside others: its arguments (the first is the
// program's path) and what it reads on standard input.
struct ChildRun {
  std::vector<std::string> argv;
  std::string input;
};

// How one ended.
struct ChildResult {
  int startError = 0;  // the system's error number when it could not be started
  int exitCode = -1;   // its exit code, or -1 when it ended by a signal
  int signal = 0;      // the signal that ended it
  std::string output;  // all it wrote to standard output
};

// Runs the programs side by side to their ends. Each line a program writes to
// standard error goes to errorLine with the program's index as it comes;
// standard output is kept whole. stopArrived is asked a few times a second;
// when it says yes, every program still running is sent SIGTERM, so a stop
// sent to this process alone reaches them too. The programs start with no
// signal blocked and keep the signals this process was started to ignore.
std::vector<ChildResult> RunSideBySide(
    const std::vector<ChildRun>& runs,
    const std::function<void(std::size_t child, std::string_view line)>& errorLine,
    const std::function<bool()>& stopArrived);

}  // namespace zeph
