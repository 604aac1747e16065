#pragma once

#include <string>

#include "template/TemplateImage.h"

namespace zeph {

enum class TemplateFileRead { Read, CantOpen, TooShort };

// Reads the first 2048 bytes of the template file into image, as they are:
// nothing in them is checked. A longer file is accepted. When the exact path
// does not exist, the file is looked for ignoring case.
TemplateFileRead ReadTemplateFile(const std::string& path, ImageBytes& image);

}  // namespace zeph
