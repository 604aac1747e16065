#pragma once

#include <string>

#include "document/TemplateDocument.h"
#include "template/MessageSink.h"
#include "template/TemplateImage.h"

namespace zeph::cli {

// The template image that check judges, from a file or standard input ("-"):
// its first 2048 bytes. A shorter input is "Unexpected file format."; of a
// longer one the rest is not checked, and that is told, as diff tells it.
DocumentStatus ReadCheckInput(const std::string& name, TemplateImage& image, MessageSink& messages);

}  // namespace zeph::cli
