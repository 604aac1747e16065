#include "link/OsCode.h"

namespace zeph {

namespace {

int Win9xCode(const OsVersion& version) {
  const bool above4 = version.major > 4 || (version.major == 4 && version.minor != 0);
  return above4 ? 2 : 1;
}

// Only NT 5.1 and later 5.x and all of 6.x ask the probe; a failed probe ends
// the program in the caller, so here it counts as not under WOW64.
int NtCode(const OsVersion& version, Wow64Probe probe) {
  const bool wow64 = probe == Wow64Probe::UnderWow64;
  if (version.major <= 4)
    return 3;
  if (version.major == 5)
    return version.minor == 0 ? 4 : (wow64 ? 6 : 5);
  if (version.major == 6)
    return wow64 ? 8 : 7;
  return 0;
}

}  // namespace

int EditorOsCode(const std::optional<OsVersion>& version, Wow64Probe probe) {
  if (!version)
    return 0;
  switch (version->platformId) {
    case kPlatformWin9x:
      return Win9xCode(*version);
    case kPlatformNt:
      return NtCode(*version, probe);
    default:
      return 0;
  }
}

bool UtilityVersionSupported(const std::optional<OsVersion>& version) {
  return version && version->platformId == kPlatformNt &&
         (version->major > 5 || (version->major == 5 && version->minor >= 1));
}

}  // namespace zeph
