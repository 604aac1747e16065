#pragma once

#include <string_view>

namespace zeph {

// The message of a driver start refused by its status: 1, no keyboard
// answers; otherwise the driver cannot be reached.
std::string_view DriverStartMessage(int status, bool write);

}  // namespace zeph
