#pragma once

#include <string>

namespace zeph {

// Messages of finding and opening a keyboard, shared by every program.
constexpr const char* kNoKeyboardMessage = "There is no PX series keyboard connected!";
constexpr const char* kSystemInformationMessage =
    "Get wrong system information\nExit.Then, try again please";
constexpr const char* kWrongOsVersionMessage = "Get wrong OS version";

// The udev rule that gives the logged-in user access to the keyboard.
constexpr const char* kUdevRuleName = "70-zeph-keyboard.rules";
// A keyboard is connected but its device node may not be opened; %s is the
// device path.
constexpr const char* kPermissionDeniedMessage =
    "A PX series keyboard is connected at %s, but this user may not open it.\n"
    "Install the udev rule 70-zeph-keyboard.rules (it comes with the package),\n"
    "then unplug and plug the keyboard.";

// The start of a read or write through the port driver, by the status it got.
constexpr const char* kReadNoKeyboardMessage =
    "No Programmable Keyboard detected!\nPlease check the keyboard connection!\n\n"
    "Try to read again please!";
constexpr const char* kReadDriverUnreachableMessage =
    "Can't access programmable keyboard!\nPlease to check the driver setup!\n\n"
    "Try to read again please!";
constexpr const char* kWriteNoKeyboardMessage =
    "No Programmable Keyboard detected!\nPlease check the keyboard connection!\n\n"
    "Try to write Keyboard again please!";
constexpr const char* kWriteDriverUnreachableMessage =
    "Can't access programmable keyboard!\nPlease check the driver setup!\n\n"
    "Try to write Keyboard again please!";

// A transfer that gave up; %d is the number of the package that failed.
constexpr const char* kUsbReadErrorMessage =
    "Data Read Error, Count=%d\n unplug/plug keyboard and try it again please";
constexpr const char* kDriverReadErrorMessage = "Data Read Error, Count=%d";
constexpr const char* kUsbWriteErrorMessage =
    "Error in writing data, Count=%d\n unplug/plug keyboard and try it again please";
constexpr const char* kDriverWriteErrorMessage = "Error in writing data, Count=%d";

// The message of a driver start refused by its status: 1, no keyboard
// answers; otherwise the driver cannot be reached.
const char* DriverStartMessage(int status, bool write);

// A message with its one %d or %s filled in.
std::string FillMessage(const char* pattern, int value);
std::string FillMessage(const char* pattern, const std::string& value);

}  // namespace zeph
