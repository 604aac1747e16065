#pragma once

#include <bitset>
#include <cstdint>

class wxKeyEvent;

namespace zeph {

// A key press or release as the editor view takes it: the key's virtual-key
// code in the US layout and the key flags of the key message (editor/keys/
// VirtualKeys.h).
struct KeyStroke {
  // 0 for a key without a virtual-key code; such a stroke is dropped.
  int virtualKey;
  std::uint32_t keyFlags;
  // Alt held without Ctrl, or F10: a system key, which the frame keeps from the view.
  bool systemKey = false;
};

// What the translation reads of a key event.
struct KeyEventValues {
  // The toolkit's key code: a WXK_ value or the key's unshifted character.
  int keyCode = 0;
  // The X11 hardware keycode, the Linux input code plus 8; 0 when unknown.
  std::uint32_t hardwareCode = 0;
  bool keyUp = false;
  // A key-down of a key that is down already.
  bool autoRepeat = false;
  bool altDown = false;
  bool controlDown = false;
};

// The hardware code names the key, so the virtual-key code follows the US
// layout whatever layout is active; the keypad's keys take their digit codes
// when the toolkit reports a keypad digit (Num Lock on). Without a known
// hardware code the key is found by the toolkit's key code.
KeyStroke TranslateKey(const KeyEventValues& values);

// The keys held down, kept by the window that receives the key events: the
// toolkit reports an auto-repeat as one more key-down of a key still down.
class HeldKeys {
 public:
  // A key-down; true when the key was down already.
  bool Press(std::uint32_t hardwareCode);
  void Release(std::uint32_t hardwareCode);
  // Forgets every key, for when the window loses the keyboard focus and its key-ups.
  void Clear() { down_.reset(); }

 private:
  std::bitset<256> down_;
};

// A wxEVT_KEY_DOWN (keyUp false) or wxEVT_KEY_UP event as a key stroke.
KeyStroke TranslateKeyEvent(const wxKeyEvent& event, bool keyUp, HeldKeys& held);

// Caps Lock is on.
bool CapsLockOn();

}  // namespace zeph
