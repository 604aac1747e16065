#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zeph::cli {

// The name that stands for standard input or standard output on the command line.
constexpr const char* kStandardStreamName = "-";
inline bool IsStandardStream(const std::string& name) {
  return name == kStandardStreamName;
}

// Keeps descriptors 0 to 2 taken for the whole run. A stream the program was
// started without gets /dev/null opened the other way round (read-only for
// output), so using it still fails as on a closed stream, and no file or
// socket the program opens later lands on it and receives messages or output.
void ReserveStandardStreams();

// Writes all of data to standard output. Returns 0, or the system's error number.
int WriteStandardOutput(std::string_view data);

// Reads standard input up to its end or up to maxBytes bytes. Returns 0, or
// the system's error number.
int ReadStandardInput(std::size_t maxBytes, std::string& data);

}  // namespace zeph::cli
