#pragma once

#include "document/TemplateDocument.h"
#include "template/TemplateImage.h"

namespace zeph::cli {

// The exit code of ExitCode.h for a result of the template core.
int StatusExit(DocumentStatus status);
int CheckExit(ImageCheck check);

}  // namespace zeph::cli
