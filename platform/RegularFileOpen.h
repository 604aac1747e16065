#pragma once

#include <string>

#include "platform/UniqueFd.h"

namespace zeph {

// Opens path for reading as the reads of RegularFileRead.h need it: checked on
// the open file, not on the name, to be a regular file, so that nothing that
// replaces the name afterwards is read; what the name shows as something else
// is not even opened, and opening never waits. Returns 0, or the error number
// those reads give (EISDIR, EINVAL, or the system's).
int OpenRegularFile(const std::string& path, UniqueFd& file);

}  // namespace zeph
