#include "platform/DeviceAccess.h"

namespace zeph {

// A HID path names no file whose rights could be read: hidapi's own error for
// the failed open says why, denied access included.
bool ReadWriteDenied(const std::string&) {
  return false;
}

// Every user may open a HID keyboard here; there are no udev rules.
bool DeviceAccessByUdevRules() {
  return false;
}

}  // namespace zeph
