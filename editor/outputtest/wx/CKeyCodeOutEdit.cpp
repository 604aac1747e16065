#include "editor/outputtest/wx/CKeyCodeOutEdit.h"

CKeyCodeOutEdit::CKeyCodeOutEdit(wxWindow* parent, const wxRect& area) {
  // Tab is a key to write out, not a move to another control.
  Create(parent, kControlId, wxEmptyString, area.GetPosition(), area.GetSize(),
         wxTE_MULTILINE | wxTE_READONLY | wxTE_PROCESS_TAB | wxVSCROLL | wxBORDER_SIMPLE);
  Enable();
  Bind(wxEVT_KEY_DOWN, &CKeyCodeOutEdit::OnKeyDown, this);
  Bind(wxEVT_KEY_UP, &CKeyCodeOutEdit::OnKeyUp, this);
  Bind(wxEVT_KILL_FOCUS, &CKeyCodeOutEdit::OnKillFocus, this);
}

bool CKeyCodeOutEdit::TakeKeyEvent(const wxKeyEvent& event, bool keyUp, zeph::HeldKeys& held) {
  const zeph::KeyStroke stroke = zeph::TranslateKeyEvent(event, keyUp, held);
  if (stroke.systemKey || stroke.virtualKey == 0)
    return false;
  if (keyUp)
    KeyUp(stroke.keyFlags);
  else
    KeyDown(static_cast<unsigned>(stroke.virtualKey), stroke.keyFlags, zeph::CapsLockOn() ? 1 : 0);
  return true;
}

void CKeyCodeOutEdit::ShowOutputText() {
  // Setting the text moves the box back to its beginning, so an unchanged text is left alone.
  const wxString text = wxString::FromAscii(OutputText().c_str());
  if (GetValue() != text)
    ChangeValue(text);
}

void CKeyCodeOutEdit::OnKeyDown(wxKeyEvent& event) {
  if (TakeKeyEvent(event, false, held_))
    ShowOutputText();
  event.Skip();
}

void CKeyCodeOutEdit::OnKeyUp(wxKeyEvent& event) {
  TakeKeyEvent(event, true, held_);
  event.Skip();
}

// The key-ups of keys released elsewhere never arrive here.
void CKeyCodeOutEdit::OnKillFocus(wxFocusEvent& event) {
  held_.Clear();
  event.Skip();
}
