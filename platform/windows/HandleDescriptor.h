#pragma once

#include "platform/UniqueFd.h"
#include "platform/windows/UniqueHandle.h"

namespace zeph {

// The C runtime's descriptor for an open handle, so that the descriptor
// functions (ReadUpTo, WriteAll) and UniqueFd serve files opened with the
// system's calls. The descriptor owns the handle from then on; closing it
// closes the handle. flags are those of _open_osfhandle (_O_RDONLY, ...);
// the data passes untranslated. A closed descriptor, with the handle closed
// too, when the runtime has no descriptor left.
UniqueFd DescriptorOf(UniqueHandle handle, int flags);

// The handle behind a descriptor, still owned by the descriptor; null when
// the descriptor is not open.
HANDLE HandleOf(int fd);

}  // namespace zeph
