#include "platform/LoadedFunction.h"

#include <windows.h>
// The system's other headers build on windows.h.
#include <psapi.h>

#include <vector>

namespace zeph {

// Windows has no one namespace of the loaded libraries' functions: each module
// of the process is asked in turn, the program itself first.
void* FindLoadedFunction(const char* name) {
  const HANDLE process = ::GetCurrentProcess();
  std::vector<HMODULE> modules(64);
  for (;;) {
    const auto bytes = static_cast<DWORD>(modules.size() * sizeof(HMODULE));
    DWORD needed = 0;
    if (!::EnumProcessModules(process, modules.data(), bytes, &needed))
      return nullptr;
    if (needed <= bytes) {
      modules.resize(needed / sizeof(HMODULE));
      break;
    }
    // Libraries loaded meanwhile: ask again with room for them.
    modules.resize(needed / sizeof(HMODULE));
  }
  for (const HMODULE module : modules) {
    if (const FARPROC function = ::GetProcAddress(module, name))
      return reinterpret_cast<void*>(function);
  }
  return nullptr;
}

}  // namespace zeph
