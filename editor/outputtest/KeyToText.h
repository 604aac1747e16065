#pragma once

#include <string>

namespace zeph {

// Key flags of the two Shift keys' key-ups: they end the Shift state.
constexpr unsigned kLeftShiftUpFlags = 0xC02A;
constexpr unsigned kRightShiftUpFlags = 0xC036;

// The keyboard output test's text of what arrives: plain characters as
// themselves, every other key as ", [word]". Tracks the Shift keys as the test
// sees them.
class KeyCodeOutput {
 public:
  // The text of one key-down. capsLockWord is the system's Caps Lock state
  // word: bit 0 on when Caps Lock is on, bit 15 while the key is held down.
  std::string KeyToText(unsigned virtualKey, unsigned keyFlags, int capsLockWord);
  // A key-up: either Shift key's ends the Shift state.
  void KeyUp(unsigned keyFlags);

  // KeyToText appended to the output text.
  void KeyDown(unsigned virtualKey, unsigned keyFlags, int capsLockWord) {
    output_ += KeyToText(virtualKey, keyFlags, capsLockWord);
  }
  // Opening the test starts again with an empty output.
  void Clear() { output_.clear(); }

  bool ShiftState() const { return shift_; }
  const std::string& OutputText() const { return output_; }

 private:
  bool shift_ = false;
  std::string output_;
};

}  // namespace zeph
