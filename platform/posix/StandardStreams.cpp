#include "platform/StandardStreams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/DescriptorRead.h"
#include "platform/DescriptorWrite.h"

namespace zeph {
namespace {

// The identity of a named file, or of the stream that no name stands for.
bool Identify(const std::optional<std::string>& name, int streamFd, struct stat& info) {
  if (!name)
    return ::fstat(streamFd, &info) == 0;
  return ::stat(name->c_str(), &info) == 0;
}

}  // namespace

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

bool StandardErrorIsTerminal() {
  return ::isatty(STDERR_FILENO) == 1;
}

bool IsSameFile(const std::optional<std::string>& input, const std::optional<std::string>& output) {
  struct stat in {};
  struct stat out {};
  if (!Identify(input, STDIN_FILENO, in) || !Identify(output, STDOUT_FILENO, out))
    return false;
  return in.st_dev == out.st_dev && in.st_ino == out.st_ino && !S_ISCHR(out.st_mode);
}

}  // namespace zeph
