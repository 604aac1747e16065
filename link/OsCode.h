#pragma once

#include <optional>

#include "platform/OsVersion.h"

namespace zeph {

// The editor's operating-system code, 0 to 8, from the version query and the
// WOW64 probe; the probe is looked at only for NT 5.1 and later 5.x and 6.x.
// A failed probe is the caller's fatal end ("Get wrong OS version").
int EditorOsCode(const std::optional<OsVersion>& version, Wow64Probe probe);

// The download utility runs on the NT family from version 5.1 on.
bool UtilityVersionSupported(const std::optional<OsVersion>& version);

}  // namespace zeph
