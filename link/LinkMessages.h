#pragma once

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

}  // namespace zeph
