#pragma once

#include "cli/KeyboardSurvey.h"
#include "link/LinkSettings.h"
#include "template/MessageSink.h"

namespace zeph::cli {

// zeph-cli list: every keyboard the programs can see, one line each, or one
// JSON document. Returns an exit code of ExitCode.h.
// serial: only the keyboard with this serial number string; empty: all.
int ListKeyboards(const LinkSettings& settings, const std::string& serial, bool json,
                  MessageSink& messages);

// A device string as list shows it: quoted and escaped as in JSON, or "-"
// where the device has none.
std::string QuotedDeviceString(const std::string& text);

// The listing of the survey, as list prints it.
std::string ListText(const std::vector<SurveyEntry>& entries);
std::string ListJson(const std::vector<SurveyEntry>& entries);

}  // namespace zeph::cli
