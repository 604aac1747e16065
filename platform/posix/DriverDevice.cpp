#include "platform/DriverDevice.h"

namespace zeph {

// The port driver is reached through its socket service here (SocketIo.h).
std::unique_ptr<DriverDevice> OpenDriverDevice(const std::string&, DriverOpenError& error) {
  error = DriverOpenError::NotInstalled;
  return nullptr;
}

}  // namespace zeph
