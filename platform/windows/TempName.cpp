/*
 * Builds a temporary name from a base: "a.txt" in process 1234 gives "a.txt.tmp1234-" followed by
 * eight random hex digits.
 */
#include "platform/windows/TempName.h"

#include <windows.h>

#include <random>

namespace zeph {

std::wstring TempNameFor(const std::wstring& base) {
  static constexpr wchar_t kDigits[] = L"0123456789abcdef";
  std::random_device random;
  std::wstring name = base + L".tmp" + std::to_wstring(::GetCurrentProcessId()) + L"-";
  for (int i = 0; i < 8; ++i)
    name += kDigits[random() % 16];
  return name;
}

}  // namespace zeph
