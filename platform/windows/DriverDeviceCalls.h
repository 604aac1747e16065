#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/DriverDevice.h"

namespace zeph {

// The system's calls a DriverDevice makes, the real ones unless a test puts
// its own in their place for one OpenDriverDevice call; the device keeps the
// table it was opened with for its control calls and its close.
struct DriverDeviceCalls {
  std::function<HANDLE(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                       DWORD disposition, DWORD flags, HANDLE templateFile)>
      createFile = &::CreateFileW;
  std::function<BOOL(HANDLE device, DWORD code, LPVOID input, DWORD inputSize, LPVOID output,
                     DWORD outputSize, LPDWORD bytesReturned, LPOVERLAPPED overlapped)>
      deviceIoControl = &::DeviceIoControl;
  std::function<BOOL(HANDLE handle)> closeHandle = &::CloseHandle;
};

// OpenDriverDevice through the given calls.
std::unique_ptr<DriverDevice> OpenDriverDevice(const std::string& name, DriverOpenError& error,
                                               const DriverDeviceCalls& calls);

}  // namespace zeph
