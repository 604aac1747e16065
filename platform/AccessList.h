#pragma once

#include <string>

namespace zeph {

// Whether a file carries an access list beyond its mode bits, as udev's
// "uaccess" gives a device node for the user of the local session.
bool HasAccessList(const std::string& path);

}  // namespace zeph
