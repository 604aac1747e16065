#pragma once

#include <windows.h>

namespace zeph {

// A function of a module already loaded into the process, found by name at
// run time so that a call the running system may lack can be made where it
// has it; null where the module or the function is missing.
template <typename Function>
Function LoadedProc(const wchar_t* module, const char* name) {
  const HMODULE handle = ::GetModuleHandleW(module);
  if (handle == nullptr)
    return nullptr;
  // FARPROC stands for any function; passing through void (*)() tells the
  // compiler that the change of type is meant.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(handle, name)));
}

}  // namespace zeph
