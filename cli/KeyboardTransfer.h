#pragma once

#include <string>

#include "template/MessageSink.h"

namespace zeph::cli {

// Writes a template file into the connected keyboard, or reads the keyboard's
// template into a file, with the editor's detection, procedures and budgets.
// device: the keyboard --device names (a hidraw path, or "driver"); empty:
// the detection chooses. Returns an exit code of ExitCode.h.
int PushTemplate(const std::string& templatePath, MessageSink& messages,
                 const std::string& device = {});
int PullTemplate(const std::string& outputPath, MessageSink& messages,
                 const std::string& device = {});

}  // namespace zeph::cli
