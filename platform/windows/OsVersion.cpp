#include "platform/OsVersion.h"

#include <windows.h>

#include "platform/windows/ProcAddress.h"

namespace zeph {
namespace {

using RtlGetVersionCall = LONG(WINAPI*)(OSVERSIONINFOW*);
using IsWow64ProcessCall = BOOL(WINAPI*)(HANDLE, BOOL*);

}  // namespace

// GetVersionExW tells a program without a compatibility manifest an older
// version than the running one; ntdll's RtlGetVersion tells the real one.
std::optional<OsVersion> QueryOsVersion() {
  const auto getVersion = LoadedProc<RtlGetVersionCall>(L"ntdll.dll", "RtlGetVersion");
  if (getVersion == nullptr)
    return std::nullopt;
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  // The call returns an NTSTATUS, 0 on success.
  if (getVersion(&info) != 0)
    return std::nullopt;
  const int platform = info.dwPlatformId == VER_PLATFORM_WIN32_NT        ? kPlatformNt
                       : info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? kPlatformWin9x
                                                                         : 0;
  return OsVersion{platform, static_cast<int>(info.dwMajorVersion),
                   static_cast<int>(info.dwMinorVersion)};
}

// Systems older than the 32-bit-on-64-bit subsystem lack the call.
Wow64Probe ProbeWow64() {
  const auto isWow64 = LoadedProc<IsWow64ProcessCall>(L"kernel32.dll", "IsWow64Process");
  if (isWow64 == nullptr)
    return Wow64Probe::NotUnderWow64;
  BOOL under = FALSE;
  if (!isWow64(::GetCurrentProcess(), &under))
    return Wow64Probe::ProbeFailed;
  return under ? Wow64Probe::UnderWow64 : Wow64Probe::NotUnderWow64;
}

}  // namespace zeph
