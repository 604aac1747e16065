#include "platform/ProgramPath.h"

#if defined(__linux__)
#include <unistd.h>

#include <vector>
#endif

namespace zeph {

std::string ProgramPath() {
#if defined(__linux__)
  // readlink does not say whether it cut the name short: grow until it fits.
  for (std::size_t size = 256; size <= 65536; size *= 2) {
    std::vector<char> buffer(size);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0)
      return {};
    if (static_cast<std::size_t>(length) < buffer.size())
      return std::string(buffer.data(), static_cast<std::size_t>(length));
  }
#endif
  return {};
}

}  // namespace zeph
