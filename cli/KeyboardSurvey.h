#pragma once

#include <string>
#include <vector>

#include "link/LinkSettings.h"

namespace zeph::cli {

// What a keyboard answers when it is asked for its first package.
enum class KeyboardState {
  Answers,      // the keyboard answered
  Silent,       // found, but it does not answer (USB), or no keyboard answers the port driver
  Denied,       // this user may not open the device node
  Unopenable,   // the device node cannot be opened for another reason
  NotFamily,    // the identifiers match but the product string is another device's
  Busy,         // another program is moving packages to it
  Unreachable,  // the port driver service cannot be reached at its socket
  LockFailed,   // the keyboard's lock cannot be made
};

// The name of a state in list's output, text and JSON alike.
const char* StateName(KeyboardState state);

// One keyboard the programs can see: a HID interface with the family's
// identifiers, or the port driver.
struct SurveyEntry {
  bool usb = true;
  std::string device;  // the hidraw path, or "driver"
  unsigned vendorId = 0;
  unsigned productId = 0;
  std::string product;
  std::string serial;
  KeyboardState state = KeyboardState::Answers;
  std::string detail;   // why, in words; empty when it answers
  std::string refusal;  // why the port driver's socket was refused; empty when it was not
  std::string lock;     // the name it is locked under (UsbLockName, DriverLockName)
};

// Every HID interface with the family's identifiers, in the system's order,
// then the port driver; each asked once, under its lock.
std::vector<SurveyEntry> SurveyKeyboards(const LinkSettings& settings);

// The HID interfaces with the family's identifiers and this serial number
// string, each asked once under its lock; the port driver's keyboard has no
// serial number. seen receives the serial numbers of every family interface.
std::vector<SurveyEntry> SurveySerial(const LinkSettings& settings, const std::string& serial,
                                      std::vector<std::string>& seen);

// One entry per keyboard among those in one of the states, in the survey's
// order: the interfaces of one keyboard share their lock's name, and of
// those the first in the earliest state listed stands for the keyboard.
std::vector<SurveyEntry> OnePerKeyboard(const std::vector<SurveyEntry>& entries,
                                        const std::vector<KeyboardState>& states);

// 0 when a keyboard answers, else the exit code the detection gives for what
// was seen.
int SurveyExit(const std::vector<SurveyEntry>& entries);

}  // namespace zeph::cli
