#pragma once

#include "editor/dialogs/SpinPosition.h"

class wxKeyEvent;
class wxTextCtrl;
class wxWindow;

// Where a spin box goes: the ids of its edit box and up-down control and the
// edit box's rectangle in fixed pixels (AtFixedPixels).
struct SpinBoxPlace {
  int editId;
  int arrowsId;
  int left;
  int top;
  int right;
  int bottom;
};

// An edit box with an up-down control inside its right end, made at run time
// on a dialog that owns both windows. The arrows and the arrow keys step the
// position shown in the box; a typed text counts only while it is a number
// within the range (SpinPosition).
class SpinBox {
 public:
  SpinBox(wxWindow& dialog, const SpinBoxPlace& place, zeph::SpinPosition position);
  SpinBox(const SpinBox&) = delete;
  SpinBox& operator=(const SpinBox&) = delete;

  wxTextCtrl& Edit() { return *edit_; }
  // The position the control reports, the box's text taken into account.
  int Read();

 private:
  void Step(int delta);
  void OnEditKey(wxKeyEvent& event);

  zeph::SpinPosition position_;
  wxTextCtrl* edit_;
};
