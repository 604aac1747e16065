#pragma once

#include <windows.h>

namespace zeph {

// The error number (errno) that the project's callers expect for an error of
// the system's calls (GetLastError()): the one the POSIX side returns for
// the same failure, EIO for those without a closer one.
int ErrorNumberOf(DWORD windowsError);

// ErrorNumberOf(GetLastError()).
int LastErrorNumber();

}  // namespace zeph
