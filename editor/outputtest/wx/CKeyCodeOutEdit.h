#pragma once

#include <wx/textctrl.h>

#include <string>

#include "editor/keys/wx/KeyTranslation.h"
#include "editor/outputtest/KeyToText.h"

// The output test's read-only text box: it keeps the Shift state and the text
// written so far, and shows that text. It writes out its own key presses when
// it has the keyboard focus.
class CKeyCodeOutEdit final : public wxTextCtrl {
 public:
  static constexpr int kControlId = 1091;

  // parent: the test panel; area: where the box lies in it. Starts with the
  // Shift state clear and no text.
  CKeyCodeOutEdit(wxWindow* parent, const wxRect& area);

  // A key-down's text appended to the output text.
  void KeyDown(unsigned virtualKey, unsigned keyFlags, int capsLockWord) {
    output_.KeyDown(virtualKey, keyFlags, capsLockWord);
  }
  // A key-up: the Shift tracking.
  void KeyUp(unsigned keyFlags) { output_.KeyUp(keyFlags); }
  // A toolkit key event of the box or its panel, as KeyDown or KeyUp with
  // the system's Caps Lock state. False for a key the test does not see: a
  // system key, which belongs to the menu, or a key without a code.
  bool TakeKeyEvent(const wxKeyEvent& event, bool keyUp, zeph::HeldKeys& held);

  void ClearOutput() { output_.Clear(); }
  const std::string& OutputText() const { return output_.OutputText(); }
  // The box's text := the output text, shown from its beginning.
  void ShowOutputText();

 private:
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnKillFocus(wxFocusEvent& event);

  zeph::KeyCodeOutput output_;
  zeph::HeldKeys held_;
};
