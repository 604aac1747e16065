#pragma once

#include <optional>

#include "platform/OsVersion.h"

namespace zeph::test {

// Answers of the system's version query, for the port driver link.
inline std::optional<OsVersion> NtVersion() {
  return OsVersion{kPlatformNt, 10, 0};
}
inline std::optional<OsVersion> Win9xVersion() {
  return OsVersion{kPlatformWin9x, 4, 10};
}
inline std::optional<OsVersion> FailedVersion() {
  return std::nullopt;
}

}  // namespace zeph::test
