#include "platform/ProgramPath.h"

#include <windows.h>

#include "platform/windows/WideText.h"

namespace zeph {

std::string ProgramPath() {
  // GetModuleFileNameW cuts a long name short and says so only by filling the
  // buffer: grow until it fits.
  for (DWORD size = MAX_PATH; size <= 65536; size *= 2) {
    std::wstring buffer(size, L'\0');
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), size);
    if (length == 0)
      return {};
    if (length < size) {
      buffer.resize(length);
      return Narrow(buffer);
    }
  }
  return {};
}

}  // namespace zeph
