#pragma once

#include <windows.h>

#include <string>

namespace zeph {

// Whether this user's programs may make a file in folder now, found by making
// one that the system deletes as it is closed: ERROR_SUCCESS, or the system's
// error. On Windows the folder's access list decides, which only the system
// reads in full, so a try is the only sure answer.
DWORD ProbeNewFileIn(const std::wstring& folder);

}  // namespace zeph
