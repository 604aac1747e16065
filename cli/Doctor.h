#pragma once

#include <string>
#include <vector>

#include "link/LinkSettings.h"
#include "template/MessageSink.h"

namespace zeph::cli {

// The folders searched for the udev rule: ZEPH_UDEV_RULES_PATH (folders
// separated by ':') when set, else the system's rule folders.
std::vector<std::string> UdevRuleFolders();

// zeph-cli doctor: the checks that tell why a keyboard cannot be reached, one
// line each with a fix where one is needed, starting with the link settings
// and each of their lines that was not applied. 0 when a keyboard can be
// reached, else the exit code list gives.
int Doctor(const LoadedLinkSettings& loaded, MessageSink& messages);

}  // namespace zeph::cli
