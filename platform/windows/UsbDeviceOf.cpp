#include "platform/UsbDeviceOf.h"

namespace zeph {

// The HID path Windows gives a device already names the USB device it sits on
// (its instance path), so that path serves where Linux needs this lookup.
std::string UsbDeviceOf(const std::string&, const std::string&) {
  return {};
}

}  // namespace zeph
