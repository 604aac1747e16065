#pragma once

#include <cstddef>
#include <string>

namespace zeph {

// Appends up to maxBytes bytes read from fd to data; fewer only at the end of
// the file or stream. Returns 0, or the system's error number.
int ReadUpTo(int fd, std::size_t maxBytes, std::string& data);

}  // namespace zeph
