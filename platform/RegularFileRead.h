#pragma once

#include <cstddef>
#include <string>

namespace zeph {

// Reads of files that anyone with access to their folder may have replaced by
// something else: only a regular file is read (a link is followed to it), what
// is not one is not opened where the name shows it, opening never waits (a FIFO
// with no writer), and no more is read than the caller's bound. Each returns 0,
// or the system's error number: EISDIR for a folder, EINVAL for anything else
// that is not a regular file (a FIFO, a device, a socket), EFBIG for a file
// over the bound.

// Reads at most the first maxBytes bytes of a regular file.
int ReadRegularFileStart(const std::string& path, std::size_t maxBytes, std::string& data);

// Reads a whole regular file of at most maxBytes bytes; a larger one is not
// read (EFBIG).
int ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& data);

// The system's text for an error of these reads, EINVAL told as the file not
// being a regular file.
std::string RegularFileReadErrorText(int error);

}  // namespace zeph
