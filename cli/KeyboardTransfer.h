#pragma once

#include <string>

#include "template/MessageSink.h"
#include "template/TemplateImage.h"

namespace zeph::cli {

// Moves templates into and out of the connected keyboard with the editor's
// detection, procedures and budgets. Each returns an exit code of ExitCode.h.

// Reads a template file that may go into a keyboard: one that passes the load
// checks, as a damaged image would damage the keyboard's configuration.
int ReadPushableTemplate(const std::string& templatePath, TemplateImage& image,
                         MessageSink& messages);
// Finds the keyboard and writes the image into it, or reads its template.
int WriteKeyboard(const ImageBytes& image, MessageSink& messages);
int ReadKeyboard(ImageBytes& image, MessageSink& messages);
// Reads the keyboard's template into a file, replaced only after a complete read.
int PullTemplate(const std::string& outputPath, MessageSink& messages);

}  // namespace zeph::cli
