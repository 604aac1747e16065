#include "cli/StandardStreams.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/DescriptorRead.h"
#include "platform/DescriptorWrite.h"

namespace zeph::cli {

void ReserveStandardStreams() {
  // Input gets a write-only /dev/null, output a read-only one.
  const int modes[] = {O_WRONLY, O_RDONLY, O_RDONLY};
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
      continue;
    // open takes the lowest free descriptor: this one, as those below are taken.
    const int opened = ::open("/dev/null", modes[fd]);
    if (opened >= 0 && opened != fd)
      ::close(opened);
  }
}

int WriteStandardOutput(std::string_view data) {
  return WriteAll(STDOUT_FILENO, data);
}

int ReadStandardInput(std::size_t maxBytes, std::string& data) {
  data.clear();
  return ReadUpTo(STDIN_FILENO, maxBytes, data);
}

}  // namespace zeph::cli
