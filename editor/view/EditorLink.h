#pragma once

#include <string>

#include "link/Clock.h"
#include "link/DriverChannel.h"
#include "link/HidBackend.h"
#include "link/LinkSession.h"
#include "link/LinkSettings.h"

namespace zeph {

// The editor's keyboard link with what it is made of: the link settings, the
// USB backend, the port driver's connector and the clock, for the program's
// whole life.
class EditorLink {
 public:
  EditorLink();
  EditorLink(const EditorLink&) = delete;
  EditorLink& operator=(const EditorLink&) = delete;

  LinkSession& Link() { return link_; }
  // The last detection found the keyboard on USB.
  bool Usb() const { return link_.Kind() == LinkKind::Usb; }
  const std::string& PortName() const { return link_.PortName(); }

  // Hands the system's code to the USB lookup before the next detection;
  // false when the system cannot tell whether it runs under WOW64.
  bool UpdateOsCode();
  // True the first time only: the keyboard is looked for once, when the view
  // is first shown; the read and write commands look again.
  bool FirstDetection();

 private:
  LinkSettings settings_;
  HidapiBackend hid_;
  PortDriverConnector driver_;
  SteadyClock clock_;
  LinkSession link_;
  bool detected_ = false;
};

}  // namespace zeph
