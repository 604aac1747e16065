#include "platform/windows/FullPath.h"

namespace zeph {

std::wstring FullPathOf(const std::wstring& path, DWORD& error) {
  error = ERROR_SUCCESS;
  if (path.empty()) {
    error = ERROR_PATH_NOT_FOUND;
    return {};
  }
  // The first call tells the size, which may change before the second when
  // another thread changes the working folder: go on until it fits.
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) {
      error = ::GetLastError();
      return {};
    }
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.assign(length, L'\0');
  }
}

bool IsDevicePath(const std::wstring& fullPath) {
  return fullPath.rfind(L"\\\\.\\", 0) == 0;
}

std::wstring FolderOf(const std::wstring& fullPath) {
  const auto slash = fullPath.find_last_of(L"\\/");
  if (slash == std::wstring::npos)
    return L".";
  // "C:" alone would be the working folder of drive C, not its root.
  if (slash == 2 && fullPath[1] == L':')
    return fullPath.substr(0, 3);
  return fullPath.substr(0, slash);
}

}  // namespace zeph
