#pragma once

#include <wx/font.h>
#include <wx/window.h>

#include <functional>
#include <string>

#include "editor/keys/wx/KeyTranslation.h"

class CKeyCodeOutEdit;
class wxDC;

// The keyboard output test: a panel over the editor view's window in which
// every key press is written out as text, with a raised "Quit" button. Made
// hidden once with the view's window and reused; the editor view hands it
// its key presses while TestActive().
class CKeyCodeOutView final : public wxWindow {
 public:
  // parent: the editor view's window. onQuit runs after "Quit" hid the panel
  // (the editor view takes the keys back and repaints).
  CKeyCodeOutView(wxWindow* parent, const wxFont& viewFont, std::function<void()> onQuit);

  // Command "Keyboard Output": empty output, panel shown, test active. The
  // keyboard focus stays where it was.
  void Open();
  // The editor view's document changed: panel hidden, test inactive.
  void End();
  bool TestActive() const { return testActive_; }

  // The editor view's key presses while the test is active.
  void KeyDown(unsigned virtualKey, unsigned keyFlags, int capsLockWord);
  void KeyUp(unsigned keyFlags);

  const std::string& OutputText() const;
  CKeyCodeOutEdit& OutputControl() { return *output_; }

  // The panel's picture at its fixed coordinates; also hands the output text
  // to the output control.
  void OnDraw(wxDC& dc);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnKillFocus(wxFocusEvent& event);

  wxFont font_;
  std::function<void()> onQuit_;
  CKeyCodeOutEdit* output_ = nullptr;  // child window, owned by wx
  bool testActive_ = false;
  zeph::HeldKeys held_;
};
