// The port driver's device as Windows offers it, through fake system calls.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DriverDevice.h"
#include "platform/windows/DriverDeviceCalls.h"

namespace zeph {
namespace {

// What the fake calls were given, and what they answer.
struct FakeSystem {
  // A made-up value that is neither null nor INVALID_HANDLE_VALUE, so it passes for an opened
  // handle. It never reaches the system, because the calls that receive it are the lambdas below.
  HANDLE handle = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(0x1234));
  DWORD openError = ERROR_SUCCESS;  // the open fails with it unless ERROR_SUCCESS
  BOOL controlAnswer = TRUE;
  DWORD controlReturned = 0;

  std::wstring name;
  DWORD access = 0;
  // Starts with all bits set, so the 0 that the open test expects can only come from a recorded
  // createFile call.
  DWORD share = 0xFFFFFFFF;
  LPSECURITY_ATTRIBUTES security = nullptr;
  DWORD disposition = 0;
  DWORD flags = 0;
  HANDLE templateFile = nullptr;

  HANDLE controlHandle = nullptr;
  DWORD controlCode = 0;
  const void* controlInput = nullptr;
  DWORD controlInputSize = 0;
  void* controlOutput = nullptr;
  DWORD controlOutputSize = 0;
  LPOVERLAPPED overlapped = nullptr;

  // Gains one entry per closeHandle call, so a test can check both which handle was closed and how
  // often.
  std::vector<HANDLE> closed;

  // The lambdas hold this object's address, so it must stay in place for as long as a device uses
  // the calls. The tests declare the system before the device, which destroys the device first.
  // The answers are read at call time, so a test may change them after the open.
  DriverDeviceCalls Calls() {
    DriverDeviceCalls calls;
    calls.createFile = [this](LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                              LPSECURITY_ATTRIBUTES attributes, DWORD creation, DWORD flagsAndAttr,
                              HANDLE templ) {
      name = fileName;
      access = desiredAccess;
      share = shareMode;
      security = attributes;
      disposition = creation;
      flags = flagsAndAttr;
      templateFile = templ;
      // Mirrors CreateFileW: the cause goes into the thread's last error, and the failure shows as
      // INVALID_HANDLE_VALUE, not as null.
      if (openError != ERROR_SUCCESS) {
        ::SetLastError(openError);
        return INVALID_HANDLE_VALUE;
      }
      return handle;
    };
    // The count is written whatever controlAnswer says, so the caller must always pass a valid
    // pointer for it.
    calls.deviceIoControl = [this](HANDLE device, DWORD code, LPVOID input, DWORD inputSize,
                                   LPVOID output, DWORD outputSize, LPDWORD returned,
                                   LPOVERLAPPED over) {
      controlHandle = device;
      controlCode = code;
      controlInput = input;
      controlInputSize = inputSize;
      controlOutput = output;
      controlOutputSize = outputSize;
      overlapped = over;
      *returned = controlReturned;
      return controlAnswer;
    };
    calls.closeHandle = [this](HANDLE closedHandle) {
      closed.push_back(closedHandle);
      return TRUE;
    };
    return calls;
  }
};

TEST(DriverDevice, OpensTheNamedDeviceForReadingAndWritingUnsharedAndExistingOnly) {
  FakeSystem system;
  DriverOpenError error = DriverOpenError::Other;
  // A name beyond ASCII shows the conversion to UTF-16.
  const auto device = OpenDriverDevice("\\\\.\\Pkdev\xC3\xA9", error, system.Calls());
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(error, DriverOpenError::None);
  // The two bytes C3 A9 are UTF-8 for U+00E9, so they must arrive as one UTF-16 unit, not as two
  // characters.
  EXPECT_EQ(system.name, L"\\\\.\\Pkdev\u00E9");
  EXPECT_EQ(system.access, static_cast<DWORD>(GENERIC_READ | GENERIC_WRITE));
  // With no sharing, a second open fails with ERROR_SHARING_VIOLATION, which the next test expects
  // as InUse.
  EXPECT_EQ(system.share, 0u);
  EXPECT_EQ(system.security, nullptr);
  EXPECT_EQ(system.disposition, static_cast<DWORD>(OPEN_EXISTING));
  // No FILE_FLAG_OVERLAPPED is among the flags, which fits the null OVERLAPPED pointer that the
  // control test expects.
  EXPECT_EQ(system.flags, static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(system.templateFile, nullptr);
}

TEST(DriverDevice, EachOpenFailureIsToldByItsCause) {
  struct Case {
    DWORD systemError;
    DriverOpenError error;
  };
  // Both "not found" codes fold into NotInstalled. The last two rows stand for codes without a
  // cause of their own, which end as Other.
  const Case cases[] = {
      {ERROR_FILE_NOT_FOUND, DriverOpenError::NotInstalled},
      {ERROR_PATH_NOT_FOUND, DriverOpenError::NotInstalled},
      {ERROR_SHARING_VIOLATION, DriverOpenError::InUse},
      {ERROR_ACCESS_DENIED, DriverOpenError::Denied},
      {ERROR_GEN_FAILURE, DriverOpenError::Other},
      {ERROR_INVALID_PARAMETER, DriverOpenError::Other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.systemError);
    FakeSystem system;
    system.openError = c.systemError;
    // Starts at None, which no row expects, so a failed open that left it untouched would be
    // noticed.
    DriverOpenError error = DriverOpenError::None;
    EXPECT_EQ(OpenDriverDevice("\\\\.\\Pkdev", error, system.Calls()), nullptr);
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(system.closed.empty()) << "no handle was opened, none is closed";
  }
}

TEST(DriverDevice, AControlCallPassesCodeAndBuffersThroughAndTellsTheCountBack) {
  FakeSystem system;
  system.controlReturned = 48;
  DriverOpenError error = DriverOpenError::Other;
  const auto device = OpenDriverDevice("\\\\.\\Pkdev", error, system.Calls());
  ASSERT_NE(device, nullptr);
  std::array<std::uint8_t, 48> input{};
  std::array<std::uint8_t, 48> output{};
  // Starts at 0, so the 48 expected below must have come from the fake's controlReturned.
  std::uint32_t returned = 0;
  EXPECT_TRUE(
      device->Control(0x100, input.data(), input.size(), output.data(), output.size(), returned));
  EXPECT_EQ(returned, 48u);
  EXPECT_EQ(system.controlHandle, system.handle);
  EXPECT_EQ(system.controlCode, 0x100u);
  EXPECT_EQ(system.controlInput, input.data());
  EXPECT_EQ(system.controlInputSize, 48u);
  // Addresses are compared, not contents: the fake never fills the buffer, and a copy made on the
  // way would show as another address.
  EXPECT_EQ(system.controlOutput, output.data());
  EXPECT_EQ(system.controlOutputSize, 48u);
  EXPECT_EQ(system.overlapped, nullptr) << "the call is synchronous";

  // A refused call is told as one, with the count the system gave.
  system.controlAnswer = FALSE;
  system.controlReturned = 0;
  // returned still holds 48 from the first call, so reading 0 afterwards shows that a refused call
  // overwrites it too.
  EXPECT_FALSE(device->Control(0x104, nullptr, 0, output.data(), output.size(), returned));
  EXPECT_EQ(returned, 0u);
  EXPECT_EQ(system.controlCode, 0x104u);
}

TEST(DriverDevice, TheHandleIsClosedExactlyOnceWhenTheDeviceGoes) {
  FakeSystem system;
  DriverOpenError error = DriverOpenError::Other;
  auto device = OpenDriverDevice("\\\\.\\Pkdev", error, system.Calls());
  ASSERT_NE(device, nullptr);
  std::uint8_t byte = 0;
  std::uint32_t returned = 0;
  device->Control(0x100, &byte, 1, &byte, 1, returned);
  EXPECT_TRUE(system.closed.empty()) << "open while in use";
  device.reset();
  // Comparing the whole vector checks the count as well: a second close would leave two entries
  // and fail.
  EXPECT_EQ(system.closed, std::vector<HANDLE>{system.handle});
}

// Without a third argument the open uses its default calls, so here the system itself supplies the
// error that becomes NotInstalled.
TEST(DriverDevice, AMissingDeviceOfTheRealSystemIsNotInstalled) {
  DriverOpenError error = DriverOpenError::None;
  EXPECT_EQ(OpenDriverDevice("\\\\.\\ZephNoSuchDriverDevice", error), nullptr);
  EXPECT_EQ(error, DriverOpenError::NotInstalled);
}

}  // namespace
}  // namespace zeph
