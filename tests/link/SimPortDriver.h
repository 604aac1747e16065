#pragma once

#include "sim/KeyboardSim.h"
#include "sim/SimDriver.h"
#include "tests/link/RecordingDriver.h"

namespace zeph::test {

// A simulated keyboard behind the port driver, reached through `connector`,
// which records every call.
struct SimPortDriver {
  // driverStatus of the keyboard: 0 present, 1 no keyboard answering, 2 unreachable.
  void SetStatus(int status) { keyboard.Faults().driverStatus = status; }

  sim::KeyboardSim keyboard;
  sim::SimDriverConnector simulated{keyboard};
  RecordingDriverConnector connector{simulated};
};

}  // namespace zeph::test
