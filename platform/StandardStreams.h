#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zeph {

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

// Whether standard error is a terminal, where a line can be redrawn in place.
bool StandardErrorIsTerminal();

// True when an input and an output are the very same file (same device and
// inode, whatever path, link or redirection leads to it), so that writing the
// one would destroy what is read from the other. No path stands for standard
// input and standard output. Character devices (a terminal, /dev/null) read
// and write independently and never count as the same.
bool IsSameFile(const std::optional<std::string>& input, const std::optional<std::string>& output);

}  // namespace zeph
