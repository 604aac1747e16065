#include "platform/RegularFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/DescriptorRead.h"
#include "platform/UniqueFd.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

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

// Opens path and checks on the open file, not on the name, that it is a
// regular file; nothing that replaces the name afterwards is read. What the
// name shows as something else is not even opened: opening some devices does
// something by itself (a serial line raises its modem lines).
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

}  // namespace

int ReadRegularFileStart(const std::string& path, std::size_t maxBytes, std::string& data) {
  data.clear();
  UniqueFd file;
  if (const int error = OpenRegularFile(path, file))
    return error;
  const int error = ReadUpTo(file.Get(), maxBytes, data);
  if (error != 0)
    data.clear();
  return error;
}

int ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& data) {
  data.clear();
  UniqueFd file;
  if (const int error = OpenRegularFile(path, file))
    return error;
  // One byte beyond the bound tells a file that is too large, whatever size
  // the system states for it (files under /proc state none) or it grows to.
  const std::size_t beyond =
      maxBytes < std::numeric_limits<std::size_t>::max() ? maxBytes + 1 : maxBytes;
  int error = ReadUpTo(file.Get(), beyond, data);
  if (error == 0 && data.size() > maxBytes)
    error = EFBIG;
  if (error != 0)
    data.clear();
  return error;
}

std::string RegularFileReadErrorText(int error) {
  return error == EINVAL ? FormatText(kNotRegularFileText) : std::strerror(error);
}

}  // namespace zeph
