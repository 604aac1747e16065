#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zeph::bench {

// Start to first paint, each in a process of its own: the toolkit starts once
// per process, and the peak memory is the process's own.
//
// The bench program run with this option followed by kEditor or kMinimalFrame
// starts that program in its process and prints one line on its standard
// output: the seconds from creating the application objects to the end of the
// first paint of the main window's client area, then the peak resident memory
// (VmHWM) in kilobytes at that moment.
constexpr std::string_view kFirstPaintOption = "--first-paint=";
constexpr std::string_view kEditor = "editor";
constexpr std::string_view kMinimalFrame = "frame";

// The helper mode: the process's exit code.
int RunFirstPaint(std::string_view program);

struct FirstPaint {
  double seconds = 0;
  double peakKilobytes = 0;
};

// Runs benchProgram in the helper mode for program, in folder; nothing, with
// the reason in error, when it did not report.
std::optional<FirstPaint> MeasureFirstPaint(const std::string& benchProgram,
                                            std::string_view program, const std::string& folder,
                                            std::string& error);

}  // namespace zeph::bench
