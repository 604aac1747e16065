#pragma once

#include "link/LinkSettings.h"
#include "tests/support/TempFolder.h"

namespace zeph::test {

// The built-in settings with the keyboard locks in a folder of the test's own,
// so tests that run at once never hold each other's simulated keyboards.
inline LinkSettings LinkSettingsLockedIn(const TempFolder& locks) {
  LinkSettings settings = DefaultLinkSettings();
  settings.lockFolder = locks.Path().string();
  return settings;
}

}  // namespace zeph::test
