#pragma once

namespace zeph {

// The keyboard output test as the editor's view uses it: a panel over the map
// that takes the key presses while the test is active.
class OutputPanel {
 public:
  virtual ~OutputPanel() = default;
  // Command "Keyboard Output": empty output, panel shown, test active.
  virtual void Open() = 0;
  // The document changed: panel hidden, test inactive.
  virtual void End() = 0;
  virtual bool TestActive() const = 0;
  // The view's key presses while the test is active.
  virtual void KeyDown(unsigned virtualKey, unsigned keyFlags, int capsLockWord) = 0;
  virtual void KeyUp(unsigned keyFlags) = 0;
};

}  // namespace zeph
