#include "utility/TemplateFile.h"

#include <algorithm>

#include "platform/AtomicFile.h"
#include "utility/CaseInsensitivePath.h"

namespace zeph {

TemplateFileRead ReadTemplateFile(const std::string& path, ImageBytes& image) {
  std::string bytes;
  if (ReadFileStart(ResolveCaseInsensitive(path), image.size(), bytes) != 0)
    return TemplateFileRead::CantOpen;
  if (bytes.size() < image.size())
    return TemplateFileRead::TooShort;
  std::copy(bytes.begin(), bytes.end(), image.begin());
  return TemplateFileRead::Read;
}

}  // namespace zeph
