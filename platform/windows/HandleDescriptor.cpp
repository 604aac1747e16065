/*
 * Passes open files between system handles and runtime descriptors, keeping one owner for each.
 */
#include "platform/windows/HandleDescriptor.h"

#include <fcntl.h>
#include <io.h>

#include <cstdint>

namespace zeph {

UniqueFd DescriptorOf(UniqueHandle handle, int flags) {
  if (!handle.IsOpen())
    return UniqueFd();
  const int fd =
      ::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle.Get()), flags | _O_BINARY);
  if (fd < 0)
    return UniqueFd();
  // The descriptor owns the handle now; without this, the handle's destructor would close it too.
  handle.Release();
  return UniqueFd(fd);
}

HANDLE HandleOf(int fd) {
  const std::intptr_t handle = ::_get_osfhandle(fd);
  return handle == -1 || handle == -2 ? nullptr : reinterpret_cast<HANDLE>(handle);
}

}  // namespace zeph
