#pragma once

#include <string>

#include "link/HidBackend.h"
#include "link/LinkSettings.h"
#include "template/MessageSink.h"

namespace zeph::cli {

// The keyboard --device names, as the link takes it: "driver" as it is, any
// other name as the system lists that device (on Linux the absolute path
// without "." and doubled slashes, a relative one from the working folder,
// and a link to a device node, such as a udev symlink, as the node it
// points to).
std::string ResolveDevice(const std::string& device);

// Refuses, before anything is opened for writing, a --device that is not a
// keyboard of the family: a path the system does not list as a HID device, or
// one with other identifiers. Returns kSuccess or an exit code with the
// message shown.
int CheckDevice(const std::string& device, const LinkSettings& settings, HidBackend& hid,
                MessageSink& messages);

}  // namespace zeph::cli
