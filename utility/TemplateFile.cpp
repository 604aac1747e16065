#include "utility/TemplateFile.h"

#include <algorithm>

#include "platform/RegularFileRead.h"
#include "utility/CaseInsensitivePath.h"

namespace zeph {

TemplateFileRead ReadTemplateFile(const std::string& path, ImageBytes& image) {
  std::string bytes;
  // A FIFO or a device under the template's name is no template: the read
  // never waits and takes no more than the template's size.
  if (ReadRegularFileStart(ResolveCaseInsensitive(path), image.size(), bytes) != 0)
    return TemplateFileRead::CantOpen;
  if (bytes.size() < image.size())
    return TemplateFileRead::TooShort;
  std::copy(bytes.begin(), bytes.end(), image.begin());
  return TemplateFileRead::Read;
}

}  // namespace zeph
