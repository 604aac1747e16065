#include "editor/view/EditorLink.h"

#include "link/OsCode.h"
#include "platform/OsVersion.h"

namespace zeph {

EditorLink::EditorLink()
    : settings_(LoadLinkSettings()),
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
