#pragma once

#include <string>
#include <vector>

#include "link/LinkSettings.h"
#include "template/MessageSink.h"

namespace zeph::cli {

// The keyboard --serial names, whichever hidraw node it has today: the node
// with this serial number string that answers. Where it has several nodes
// (its interfaces) and none answers, the first, so that opening it tells
// why. device receives the node. Returns kSuccess, or kNoKeyboard with its
// message shown when no node has the serial number or two keyboards answer
// with it.
int ChooseBySerial(const std::string& serial, const LinkSettings& settings, MessageSink& messages,
                   std::string& device);

// No keyboard has the serial number: names the serial numbers seen.
std::string SerialNotFoundMessage(const std::string& serial, const std::vector<std::string>& seen);

}  // namespace zeph::cli
