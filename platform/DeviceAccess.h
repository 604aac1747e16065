#pragma once

#include <string>

namespace zeph {

// Whether the system refuses this user reading and writing a device node for
// lack of permission (not for any other reason, such as a missing node).
bool ReadWriteDenied(const std::string& path);

}  // namespace zeph
