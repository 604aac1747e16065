/*
 * Opens a Windows device by name and sends it control requests; opening, control and closing go
 * through a table of calls that can be passed in. OpenDriverDevice turns an open handle into a
 * DriverDevice that owns it, or a failed open into a DriverOpenError. The device keeps its own
 * copy of the table, since its destructor needs it to close the handle.
 */
#include "platform/DriverDevice.h"

#include <limits>

#include "platform/windows/DriverDeviceCalls.h"
#include "platform/windows/WideText.h"

namespace zeph {
namespace {

class WindowsDriverDevice final : public DriverDevice {
 public:
  WindowsDriverDevice(HANDLE handle, DriverDeviceCalls calls)
      : handle_(handle), calls_(std::move(calls)) {}
  ~WindowsDriverDevice() override { calls_.closeHandle(handle_); }
  // A copy would close the same handle a second time.
  WindowsDriverDevice(const WindowsDriverDevice&) = delete;
  WindowsDriverDevice& operator=(const WindowsDriverDevice&) = delete;

  bool Control(std::uint32_t code, const std::uint8_t* input, std::size_t inputSize,
               std::uint8_t* output, std::size_t outputSize,
               std::uint32_t& bytesReturned) override {
    // Set before the size check, so that a refused request leaves no old count with the caller.
    bytesReturned = 0;
    constexpr std::size_t kLargest = std::numeric_limits<DWORD>::max();
    // The call takes 32-bit sizes: cut down to one, 4 GiB and 1 byte would pass as 1.
    if (inputSize > kLargest || outputSize > kLargest)
      return false;
    DWORD returned = 0;
    // The call's input parameter is not const, but the driver only reads it.
    const BOOL done = calls_.deviceIoControl(handle_, code, const_cast<std::uint8_t*>(input),
                                             static_cast<DWORD>(inputSize), output,
                                             static_cast<DWORD>(outputSize), &returned, nullptr);
    // Handed on for a failed call too; only the return value tells success.
    bytesReturned = returned;
    return done != FALSE;
  }

 private:
  HANDLE handle_;
  DriverDeviceCalls calls_;
};

DriverOpenError OpenErrorOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return DriverOpenError::NotInstalled;
    case ERROR_SHARING_VIOLATION:
      return DriverOpenError::InUse;
    case ERROR_ACCESS_DENIED:
      return DriverOpenError::Denied;
    default:
      return DriverOpenError::Other;
  }
}

}  // namespace

std::unique_ptr<DriverDevice> OpenDriverDevice(const std::string& name, DriverOpenError& error,
                                               const DriverDeviceCalls& calls) {
  // Not shared: the driver serves one program at a time, and a second one
  // would only disturb the first one's transfer.
  const std::wstring wideName = Widen(name);
  const HANDLE handle = calls.createFile(wideName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW reports failure as INVALID_HANDLE_VALUE; null is turned away as well, so a device
  // never holds either.
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
    // Read at once, before another system call can replace the error.
    error = OpenErrorOf(::GetLastError());
    return nullptr;
  }
  // Set on success too, so the caller's earlier value never remains.
  error = DriverOpenError::None;
  return std::make_unique<WindowsDriverDevice>(handle, calls);
}

std::unique_ptr<DriverDevice> OpenDriverDevice(const std::string& name, DriverOpenError& error) {
  return OpenDriverDevice(name, error, DriverDeviceCalls{});
}

}  // namespace zeph
