#include "platform/RegularFileOpen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zeph {
namespace {

// Non-blocking: opening a FIFO without a writer returns at once instead of
// waiting for one, and it is then refused as no regular file. A terminal never
// becomes this program's controlling terminal.
constexpr int kReadOnly = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// 0 for a regular file, else the error these reads give for its type.
int RegularFileError(const struct stat& info) {
  if (S_ISDIR(info.st_mode))
    return EISDIR;
  return S_ISREG(info.st_mode) ? 0 : EINVAL;
}

}  // namespace

// Opening some devices does something by itself (a serial line raises its
// modem lines): the name is looked at first.
int OpenRegularFile(const std::string& path, UniqueFd& file) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (const int error = RegularFileError(info))
      return error;
  }
  file = UniqueFd(::open(path.c_str(), kReadOnly));
  if (!file.IsOpen())
    return errno;
  if (::fstat(file.Get(), &info) != 0)
    return errno;
  return RegularFileError(info);
}

}  // namespace zeph
