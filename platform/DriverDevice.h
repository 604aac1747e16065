#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace zeph {

// Why the keyboard port driver's device could not be opened.
enum class DriverOpenError {
  None,
  NotInstalled,  // no such device: the driver is not installed or not running
  InUse,         // another program holds it (it is never shared)
  Denied,        // this user may not open it
  Other,
};

// An open handle on the port driver's device, as Windows offers it; the
// handle is closed when this is destroyed.
class DriverDevice {
 public:
  virtual ~DriverDevice() = default;

  // One synchronous control call (DeviceIoControl, no overlapped structure):
  // code with input, answered in output. bytesReturned receives the count the
  // driver wrote; false when the call failed.
  virtual bool Control(std::uint32_t code, const std::uint8_t* input, std::size_t inputSize,
                       std::uint8_t* output, std::size_t outputSize,
                       std::uint32_t& bytesReturned) = 0;
};

// Opens the device named name (such as "\\.\Pkdev") for reading and writing,
// unshared, only when it exists; null with error set when it cannot. Where
// the port driver is reached through its socket service instead (POSIX),
// there is no such device: always null with NotInstalled.
std::unique_ptr<DriverDevice> OpenDriverDevice(const std::string& name, DriverOpenError& error);

}  // namespace zeph
