#pragma once

#include <optional>

namespace zeph {

// Platform numbers of the version query.
constexpr int kPlatformWin9x = 1;
constexpr int kPlatformNt = 2;

struct OsVersion {
  int platformId = 0;
  int major = 0;
  int minor = 0;
};

// The running system's version; empty when the query fails. Linux reports the
// NT family at version 10.0.
std::optional<OsVersion> QueryOsVersion();

enum class Wow64Probe { NotUnderWow64, UnderWow64, ProbeFailed };
// Whether this process is a 32-bit process on a 64-bit Windows; never on Linux.
Wow64Probe ProbeWow64();

}  // namespace zeph
