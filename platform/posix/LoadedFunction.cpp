/*
 * Finds a symbol by name in the process's global scope, or gives null.
 */
#include "platform/LoadedFunction.h"

#include <dlfcn.h>

namespace zeph {

void* FindLoadedFunction(const char* name) {
  return dlsym(RTLD_DEFAULT, name);
}

}  // namespace zeph
