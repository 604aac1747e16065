#pragma once

#include <string>

namespace zeph {

// The text a character key inserts in ASCII Mode: plain characters, or "[CR]"
// for Enter; empty for a key that has no character. A letter is a capital
// exactly when one of Shift and Caps Lock holds.
std::string AsciiModeText(unsigned virtualKey, bool shiftHeld, bool capsLockOn);

// The scan code word a character key inserts in ScanCode Mode. A key without a
// word of its own gives "[", its virtual-key code as one character, "]".
std::string ScanCodeModeWord(unsigned virtualKey);

}  // namespace zeph
