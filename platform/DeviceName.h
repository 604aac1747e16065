#pragma once

#include <string>

namespace zeph {

// The name the system lists a device by, for a name a person typed: one
// device under any of its spellings, so it is found and locked as one.
std::string SystemDeviceName(const std::string& device);

}  // namespace zeph
