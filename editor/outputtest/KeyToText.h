#pragma once

#include <string>

namespace zeph {

// The keyboard output test's text of what arrives: plain characters as
// themselves, every other key as ", [word]". Tracks the Shift keys as the test
// sees them.
//
// Key flags are those of the key message (editor/keys/VirtualKeys.h); only
// their low 16 bits take part. A key is found by all of these bits, so a
// first press (bit 14 clear) matches a table value as it stands. The function
// and control keys also match with bit 14 set, their auto-repeats, except Caps
// Lock; the character keys never do, so their auto-repeats give nothing.
// Anything else in the flags (the release bit, the Alt context bit) matches no
// key.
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
