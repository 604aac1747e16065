#include "platform/OsVersion.h"

namespace zeph {

// Linux stands in for a current member of the NT family: the utility's version
// test passes and the editor's code selects the HID lookup.
std::optional<OsVersion> QueryOsVersion() {
  return OsVersion{kPlatformNt, 10, 0};
}

// There is no 32-bit-on-64-bit subsystem to be under.
Wow64Probe ProbeWow64() {
  return Wow64Probe::NotUnderWow64;
}

}  // namespace zeph
