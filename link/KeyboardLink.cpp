/*
 * Searches for a keyboard on USB and then through the port driver, and keeps the outcome for the
 * caller to ask about: kind, port name, driver status and lock problem. Both searches share one
 * lock object, and a chosen device name can rule either of them out. A search that finds nothing
 * still leaves the reason behind, so the getters describe the latest attempt.
 */
#include "link/KeyboardLink.h"

#include <utility>

#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph {

KeyboardLink::KeyboardLink(HidBackend& hid, DriverConnector& driver, Clock& clock,
                           LinkSettings settings, OsVersionQuery queryVersion)
    : settings_(std::move(settings)),
      lock_(settings_.lockFolder),
      connector_(driver),
      usb_(hid, clock),
      driver_(driver, queryVersion) {
  usb_.SetLock(&lock_);
}

void KeyboardLink::Blocked(LockOutcome outcome, const std::string& problem) {
  // A lock that cannot be made at all outweighs a busy keyboard: it stays so.
  if (lockBlock_ != LockOutcome::Failed) {
    // Two Busy results keep the later message; Failed followed by Busy stays Failed.
    lockBlock_ = outcome;
    lockProblem_ = problem;
  }
}

bool KeyboardLink::UsbDetection() {
  portName_ = FormatText(kNoPortName);
  if (device_ == kDriverDevice)
    return false;
  usb_.SetLookup(osCode_, kProductPrefix, settings_.vendorId, settings_.productId);
  usb_.SetOnlyPath(device_);
  const bool found = usb_.GetDeviceFullPath();
  if (!found && !usb_.LockProblem().empty())
    Blocked(usb_.LockBlock(), usb_.LockProblem());
  portName_ = FormatText(found ? kUsbPortName : kNoPortName);
  return found;
}

bool KeyboardLink::DriverDetection() {
  // Set before the early returns, so a search that never asks the driver does not show an older
  // status.
  lastDriverStatus_ = kKeyboardPresent;
  versionQueryFailed_ = false;
  if (!device_.empty() && device_ != kDriverDevice)
    return false;
  // The status query is already a driver call: it waits for no other program.
  if (const LockOutcome outcome = lock_.Take(DriverLockName(settings_.driverSocket));
      outcome != LockOutcome::Locked) {
    Blocked(outcome, lock_.Problem());
    return false;
  }
  versionQueryFailed_ = !driver_.OpenDriver();
  if (versionQueryFailed_)
    return false;
  driverPlatformId_ = driver_.PlatformId();
  // Outside the NT family no status is asked, and the driver counts as found at this point.
  if (driver_.IsNt()) {
    lastDriverStatus_ = driver_.QueryStatus();
    if (lastDriverStatus_ != kKeyboardPresent) {
      // Not missing: another program has the driver's device to itself.
      if (lastDriverStatus_ == kDriverUnreachable && connector_.HeldElsewhere())
        Blocked(LockOutcome::Busy, FormatText(kDriverInUseMessage));
      // No keyboard was found behind the driver, so its lock is not kept from other programs.
      lock_.Release();
      return false;
    }
  }
  portName_ = FormatText(kDriverPortName);
  return true;
}

// The lock problem is cleared here and not in the two searches, so a busy USB keyboard is still
// reported when the driver search after it finds nothing. A direct call to either search leaves an
// earlier problem standing.
LinkKind KeyboardLink::Detection(bool withUsb) {
  lockBlock_ = LockOutcome::Locked;
  lockProblem_.clear();
  if (withUsb && UsbDetection())
    kind_ = LinkKind::Usb;
  else if (DriverDetection())
    kind_ = LinkKind::Driver;
  else
    kind_ = LinkKind::None;
  return kind_;
}

}  // namespace zeph
