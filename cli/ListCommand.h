#pragma once

#include "cli/KeyboardSurvey.h"
#include "link/LinkSettings.h"
#include "template/MessageSink.h"

namespace zeph::cli {

// zeph-cli list: every keyboard the programs can see, one line each, or one
// JSON document. Returns an exit code of ExitCode.h.
int ListKeyboards(const LinkSettings& settings, bool json, MessageSink& messages);

// The listing of the survey, as list prints it.
std::string ListText(const std::vector<SurveyEntry>& entries);
std::string ListJson(const std::vector<SurveyEntry>& entries);

}  // namespace zeph::cli
