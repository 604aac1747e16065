#include "platform/DescriptorWrite.h"

#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>

namespace zeph {

int WriteAll(int fd, std::string_view data) {
  // _write takes an unsigned count: larger data goes in pieces.
  constexpr std::size_t kLargestPiece = INT_MAX;
  while (!data.empty()) {
    const auto piece = static_cast<unsigned>(std::min(data.size(), kLargestPiece));
    const int n = ::_write(fd, data.data(), piece);
    if (n < 0)
      return errno;
    // Nothing written and no error: a full disk in the runtime's terms.
    if (n == 0)
      return ENOSPC;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace zeph
