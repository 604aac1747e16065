// Which of the listed interfaces stand for the keyboards: push --all writes
// each keyboard once, and --serial tells one keyboard with two interfaces
// from two keyboards with one serial number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/KeyboardSurvey.h"

namespace zeph::cli {
namespace {

// Entries with the same lock text are interfaces of one keyboard; different lock texts mean
// different keyboards.
SurveyEntry Node(const char* device, const char* lock, KeyboardState state) {
  SurveyEntry entry;
  entry.device = device;
  entry.lock = lock;
  entry.state = state;
  return entry;
}

// Keeps the order of the entries, so the comparison in the test covers the order as well as the
// choice.
std::vector<std::string> Devices(const std::vector<SurveyEntry>& entries) {
  std::vector<std::string> devices;
  for (const SurveyEntry& entry : entries)
    devices.push_back(entry.device);
  return devices;
}

TEST(OnePerKeyboard, TheInterfacesOfOneKeyboardCountOnce) {
  using S = KeyboardState;
  const std::vector<S> pushable = {S::Answers, S::Busy, S::LockFailed};
  struct Case {
    const char* name;
    std::vector<SurveyEntry> nodes;
    std::vector<S> states;
    std::vector<std::string> devices;
  };
  // An entry whose state is not among the wanted ones is passed over, as the silent interface in
  // the first case. In the mixed case usb-1-2 is busy on hidraw0 and answers on hidraw5, so
  // hidraw5 is taken. It comes after hidraw3 because the result follows the place of the chosen
  // interface, not that of the keyboard's first one.
  const Case cases[] = {
      {"two interfaces of one keyboard: the one that answers",
       {Node("/dev/hidraw0", "usb-1-2", S::Silent), Node("/dev/hidraw1", "usb-1-2", S::Answers)},
       {S::Answers},
       {"/dev/hidraw1"}},
      {"two keyboards with one serial number stay two",
       {Node("/dev/hidraw0", "usb-1-2", S::Answers), Node("/dev/hidraw4", "usb-1-3", S::Answers)},
       {S::Answers},
       {"/dev/hidraw0", "/dev/hidraw4"}},
      {"both interfaces answer: the first",
       {Node("/dev/hidraw0", "usb-1-2", S::Answers), Node("/dev/hidraw1", "usb-1-2", S::Answers)},
       {S::Answers},
       {"/dev/hidraw0"}},
      {"an answering interface before a busy one of the same keyboard, in the survey's order",
       {Node("/dev/hidraw0", "usb-1-2", S::Busy), Node("/dev/hidraw3", "usb-1-4", S::Answers),
        Node("/dev/hidraw5", "usb-1-2", S::Answers), Node("driver", "driver-sock", S::LockFailed)},
       pushable,
       {"/dev/hidraw3", "/dev/hidraw5", "driver"}},
      {"a keyboard in use is pushed to, one that is denied or silent is not",
       {Node("/dev/hidraw0", "usb-1-2", S::Busy), Node("/dev/hidraw1", "usb-1-3", S::Denied),
        Node("/dev/hidraw2", "usb-1-4", S::Silent)},
       pushable,
       {"/dev/hidraw0"}},
  };
  for (const Case& c : cases) {
    // Adds the case's name to a failure message, since all cases share one comparison.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Devices(OnePerKeyboard(c.nodes, c.states)), c.devices);
  }
}

}  // namespace
}  // namespace zeph::cli
