#pragma once

#include <string>

namespace zeph {

// Where the system lists its devices.
constexpr const char* kSysfsRoot = "/sys";

// The USB device that the hidraw node belongs to, by the name sysfs gives it:
// its bus number and port path (such as "1-2.3"), which no other device has
// while it is plugged in, and which every HID interface of the device shares.
// Empty where the system does not tell: a node that sysfs does not list (not
// a hidraw node, another system) or one on no USB device (Bluetooth, a
// virtual device). sysfs is the folder laid out as /sys.
std::string UsbDeviceOf(const std::string& node, const std::string& sysfs = kSysfsRoot);

}  // namespace zeph
