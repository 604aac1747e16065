#include "link/KeyboardLink.h"

#include <utility>

namespace zeph {

KeyboardLink::KeyboardLink(HidBackend& hid, DriverConnector& driver, Clock& clock,
                           LinkSettings settings, OsVersionQuery queryVersion)
    : usb_(hid, clock), driver_(driver, queryVersion), settings_(std::move(settings)) {}

bool KeyboardLink::UsbDetection() {
  usb_.SetLookup(osCode_, kProductPrefix, settings_.vendorId, settings_.productId);
  const bool found = usb_.GetDeviceFullPath();
  portName_ = found ? "USB" : "No";
  return found;
}

bool KeyboardLink::DriverDetection() {
  lastDriverStatus_ = kKeyboardPresent;
  versionQueryFailed_ = !driver_.OpenDriver();
  if (versionQueryFailed_)
    return false;
  driverPlatformId_ = driver_.PlatformId();
  if (driver_.IsNt()) {
    lastDriverStatus_ = driver_.QueryStatus();
    if (lastDriverStatus_ != kKeyboardPresent)
      return false;
  }
  portName_ = "PS2";
  return true;
}

LinkKind KeyboardLink::Detection() {
  if (UsbDetection())
    kind_ = LinkKind::Usb;
  else if (DriverDetection())
    kind_ = LinkKind::Driver;
  else
    kind_ = LinkKind::None;
  return kind_;
}

}  // namespace zeph
