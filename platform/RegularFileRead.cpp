#include "platform/RegularFileRead.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/DescriptorRead.h"
#include "platform/RegularFileOpen.h"
#include "platform/UniqueFd.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph {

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
