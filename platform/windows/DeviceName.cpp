#include "platform/DeviceName.h"

namespace zeph {

// A device's name here is the interface path the system hands out
// ("\\?\hid#..."), which is no file path: made absolute or normalised it
// would name nothing. It is taken as given.
std::string SystemDeviceName(const std::string& device) {
  return device;
}

}  // namespace zeph
