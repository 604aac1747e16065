#pragma once

#include <optional>
#include <string>

#include "link/CKBIO.h"
#include "link/CUSBport.h"
#include "link/KeyboardLock.h"
#include "link/LinkSettings.h"

namespace zeph {

enum class LinkKind { None, Usb, Driver };

// The device name that chooses the port driver.
constexpr const char* kDriverDevice = "driver";

// Finding a keyboard: USB first, then the port driver. Owns one link object of
// each kind for its whole life. Messages are the caller's.
class KeyboardLink {
 public:
  KeyboardLink(HidBackend& hid, DriverConnector& driver, Clock& clock, LinkSettings settings,
               OsVersionQuery queryVersion = &QueryOsVersion);

  // Handed to CUSBport before each USB detection.
  void SetOsCode(int osCode) { osCode_ = osCode; }
  // The keyboard to use: a device path (USB only, that device), kDriverDevice
  // (the port driver only), or empty (USB first, then the port driver).
  void SetDevice(std::string device) { device_ = std::move(device); }
  const std::string& Device() const { return device_; }

  // Port name "USB" on success, "No" otherwise.
  bool UsbDetection();
  // Opens the driver; on the NT family the status must be 0. Port name "PS2"
  // on success, unchanged otherwise.
  bool DriverDetection();
  // USB, then the driver (withUsb false: the driver alone). None: the caller
  // shows kNoKeyboardMessage (or the permission message when DeniedPath() is set).
  LinkKind Detection(bool withUsb = true);

  CUSBport& Usb() { return usb_; }
  CKBIO& Driver() { return driver_; }
  LinkKind Kind() const { return kind_; }
  const std::string& PortName() const { return portName_; }
  // The status of the last driver detection's query (0 when none was asked).
  int LastDriverStatus() const { return lastDriverStatus_; }
  // Copied from CKBIO by every driver detection; empty before the first one.
  std::optional<int> DriverPlatformId() const { return driverPlatformId_; }
  // The version query inside OpenDriver failed: the caller ends the program.
  bool VersionQueryFailed() const { return versionQueryFailed_; }
  const std::string& DeniedPath() const { return usb_.DeniedPath(); }
  // The last detection passed over a keyboard another program holds (Busy),
  // or could not make its lock (Failed); LockProblem() says which and why.
  LockOutcome LockBlock() const { return lockBlock_; }
  const std::string& LockProblem() const { return lockProblem_; }
  // Lets other programs have the keyboard again; a detection takes it anew.
  void ReleaseLock() { lock_.Release(); }
  const LinkSettings& Settings() const { return settings_; }

 private:
  void Blocked(LockOutcome outcome, const std::string& problem);

  LinkSettings settings_;
  KeyboardLock lock_;
  DriverConnector& connector_;
  CUSBport usb_;
  CKBIO driver_;
  std::string device_;
  LockOutcome lockBlock_ = LockOutcome::Locked;
  std::string lockProblem_;
  int osCode_ = 0;
  LinkKind kind_ = LinkKind::None;
  std::string portName_ = "No";
  int lastDriverStatus_ = 0;
  std::optional<int> driverPlatformId_;
  bool versionQueryFailed_ = false;
};

}  // namespace zeph
