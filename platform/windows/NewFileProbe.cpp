/*
 * Tests a folder by creating a hidden file there, which vanishes when its handle closes on leaving
 * the loop body.
 */
#include "platform/windows/NewFileProbe.h"

#include "platform/windows/TempName.h"
#include "platform/windows/UniqueHandle.h"

namespace zeph {

DWORD ProbeNewFileIn(const std::wstring& folder) {
  constexpr int kNameAttempts = 100;
  std::wstring base = folder;
  // "C:\a" needs the separator, or the probe would land beside the folder as "C:\azeph-probe".
  if (!base.empty() && base.back() != L'\\' && base.back() != L'/')
    base += L'\\';
  base += L"zeph-probe";
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const UniqueHandle file(::CreateFileW(
        TempNameFor(base).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (file.IsOpen())
      return ERROR_SUCCESS;
    const DWORD error = ::GetLastError();
    // Only a taken name is worth another try.
    if (error != ERROR_FILE_EXISTS)
      return error;
  }
  return ERROR_FILE_EXISTS;
}

}  // namespace zeph
