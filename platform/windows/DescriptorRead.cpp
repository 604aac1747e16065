/*
 * Reads a descriptor piece by piece until its end or a byte limit, appending to the caller's
 * string.
 */
#include "platform/DescriptorRead.h"

#include <io.h>

#include <algorithm>
#include <cerrno>

namespace zeph {

int ReadUpTo(int fd, std::size_t maxBytes, std::string& data) {
  char chunk[8192];
  std::size_t left = maxBytes;
  while (left > 0) {
    // With maxBytes 10000, a full first read of 8192 leaves 1808 for the next.
    const int n = ::_read(fd, chunk, static_cast<unsigned>(std::min(sizeof chunk, left)));
    if (n < 0)
      return errno;
    if (n == 0)
      break;
    data.append(chunk, static_cast<std::size_t>(n));
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace zeph
