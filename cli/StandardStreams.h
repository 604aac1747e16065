#pragma once

#include <optional>
#include <string>

namespace zeph::cli {

// The name that stands for standard input or standard output on the command line.
constexpr const char* kStandardStreamName = "-";
inline bool IsStandardStream(const std::string& name) {
  return name == kStandardStreamName;
}

// A file name of the command line as the system's calls take it: none for "-".
inline std::optional<std::string> FileOrStream(const std::string& name) {
  return IsStandardStream(name) ? std::nullopt : std::optional<std::string>(name);
}

}  // namespace zeph::cli
