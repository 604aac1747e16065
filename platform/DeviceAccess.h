#pragma once

#include <string>

namespace zeph {

// Whether the system refuses this user reading and writing a device node for
// lack of permission (not for any other reason, such as a missing node).
bool ReadWriteDenied(const std::string& path);

// Whether udev rules decide who may open the keyboard's device nodes here, so
// a missing or wrong rule explains a refusal.
bool DeviceAccessByUdevRules();

}  // namespace zeph
