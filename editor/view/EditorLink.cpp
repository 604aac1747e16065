#include "editor/view/EditorLink.h"

#include <iostream>

#include "link/OsCode.h"
#include "platform/OsVersion.h"

namespace zeph {

namespace {

// The settings; the lines that were not applied are told on standard error,
// where a window program has no box for them.
LinkSettings SettingsTold() {
  const LoadedLinkSettings loaded = LoadLinkSettings();
  std::cerr << LinkSettingsProblemLines(loaded.problems) << std::flush;
  return loaded.settings;
}

}  // namespace

EditorLink::EditorLink()
    : settings_(SettingsTold()),
      driver_(settings_.driverSocket),
      link_(hid_, driver_, clock_, settings_) {}

bool EditorLink::UpdateOsCode() {
  const Wow64Probe probe = ProbeWow64();
  if (probe == Wow64Probe::ProbeFailed)
    return false;
  link_.SetOsCode(EditorOsCode(QueryOsVersion(), probe));
  return true;
}

bool EditorLink::FirstDetection() {
  const bool first = !detected_;
  detected_ = true;
  return first;
}

}  // namespace zeph
