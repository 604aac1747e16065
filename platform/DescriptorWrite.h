#pragma once

#include <string_view>

namespace zeph {

// Writes all of data to an open file descriptor, going on after short writes
// and interruptions. Returns 0, or the system's error number.
int WriteAll(int fd, std::string_view data);

}  // namespace zeph
