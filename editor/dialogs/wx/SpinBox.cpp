#include "editor/dialogs/wx/SpinBox.h"

#include <wx/textctrl.h>

#include "editor/dialogs/wx/DialogLayout.h"
#include "editor/dialogs/wx/UpDownArrows.h"

namespace {

// The up-down control sits inside the right end of the edit box's rectangle,
// as wide as a scroll bar at those fixed pixels.
constexpr int kArrowsWidth = 16;

}  // namespace

SpinBox::SpinBox(wxWindow& dialog, const SpinBoxPlace& place, zeph::SpinPosition position)
    : position_(position) {
  const wxRect box = AtFixedPixels(dialog, place.left, place.top, place.right, place.bottom);
  const wxRect arrows =
      AtFixedPixels(dialog, place.right - kArrowsWidth, place.top, place.right, place.bottom);
  // Both controls belong to the dialog, which destroys them with itself.
  edit_ = new wxTextCtrl(&dialog, place.editId, position_.Text(), box.GetPosition(),
                         wxSize(arrows.x - box.x, box.height), wxBORDER_SUNKEN);
  new UpDownArrows(&dialog, place.arrowsId, arrows, [this](int delta) { Step(delta); });
  // Made with the dialog's window, before its other controls: first in the tab order.
  wxWindow* first = dialog.GetChildren().GetFirst()->GetData();
  if (first != edit_)
    edit_->MoveBeforeInTabOrder(first);
  edit_->Bind(wxEVT_KEY_DOWN, &SpinBox::OnEditKey, this);
}

int SpinBox::Read() {
  return position_.Read(edit_->GetValue().ToStdString());
}

void SpinBox::Step(int delta) {
  position_.Step(edit_->GetValue().ToStdString(), delta);
  edit_->ChangeValue(position_.Text());
  edit_->SetInsertionPointEnd();
}

void SpinBox::OnEditKey(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_UP:
    case WXK_NUMPAD_UP:
      Step(+1);
      break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
      Step(-1);
      break;
    default:
      event.Skip();
  }
}
