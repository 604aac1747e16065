#pragma once

#include "template/TemplateImage.h"
#include "template/document/TemplateDocument.h"

namespace zeph::cli {

// The exit code of ExitCode.h for a result of the template core.
int StatusExit(DocumentStatus status);
int CheckExit(ImageCheck check);

}  // namespace zeph::cli
