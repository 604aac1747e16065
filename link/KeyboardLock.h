#pragma once

#include <string>

#include "link/HidBackend.h"
#include "platform/SharedLockFile.h"
#include "platform/UsbDeviceOf.h"

namespace zeph {

enum class LockOutcome { Locked, Busy, Failed };

// The name under which the keyboard behind the port driver at socket is locked.
std::string DriverLockName(const std::string& socket);

// The name under which a keyboard on USB is locked, the same for every HID
// interface of it, so that no two programs reach one keyboard through two
// nodes: the USB device the node belongs to, where sysfs tells; else the
// identifiers and serial number string the listing gives, which the
// interfaces of one device share; else, without a serial number, the node.
std::string UsbLockName(const HidDeviceEntry& device, const std::string& sysfs = kSysfsRoot);

// The file that stands for a keyboard's lock in folder: the keyboard's name
// with every byte outside [A-Za-z0-9._-] written as %XX, so no two names meet.
std::string KeyboardLockFile(const std::string& folder, const std::string& keyboard);

// The process that holds keyboard's lock in folder, as its lock file names it;
// empty when the file names none.
std::string LockHolder(const std::string& folder, const std::string& keyboard);

// One program's hold on the keyboard it talks to, so that two programs never
// mix their packages on one keyboard. The lock is an flock on a file of the
// lock folder: the system lets go of it when the program ends, however it
// ends. At most one keyboard is held; taking another lets go of the first.
class KeyboardLock {
 public:
  // An empty folder locks nothing: every Take succeeds.
  explicit KeyboardLock(std::string folder);

  // Takes the lock of keyboard (UsbLockName, DriverLockName) without
  // waiting. Busy: another program holds it; Failed: the lock file cannot be
  // made or is not a plain file of its own (a link, a FIFO, a second name of
  // another file), or the folder lets anyone swap it. Problem() then says so,
  // naming the keyboard by node (the device path the program chose), or by
  // its lock name when node is empty.
  LockOutcome Take(const std::string& keyboard, const std::string& node = {});
  void Release();
  const std::string& Held() const { return held_; }
  const std::string& Problem() const { return problem_; }

 private:
  std::string folder_;
  std::string held_;
  SharedLockFile file_;
  std::string problem_;
};

}  // namespace zeph
