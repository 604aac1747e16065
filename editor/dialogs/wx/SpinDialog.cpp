#include "editor/dialogs/wx/SpinDialog.h"

#include <wx/textctrl.h>

#include "editor/dialogs/wx/DialogLayout.h"
#include "editor/dialogs/wx/UpDownArrows.h"

namespace {

// The up-down control sits inside the right end of the edit box's rectangle,
// as wide as a scroll bar at those fixed pixels.
constexpr int kArrowsWidth = 16;

}  // namespace

SpinDialog::SpinDialog(const SpinDialogLayout& layout)
    : position_(layout.range), result_(position_.Position()) {
  if (!LoadDialogLayout(*this, layout.resourceName))
    return;
  const wxRect box =
      AtFixedPixels(*this, layout.editLeft, layout.editTop, layout.editRight, layout.editBottom);
  const wxRect arrows = AtFixedPixels(*this, layout.editRight - kArrowsWidth, layout.editTop,
                                      layout.editRight, layout.editBottom);
  // Both controls belong to the dialog, which destroys them with itself.
  edit_ = new wxTextCtrl(this, kSpinEditId, position_.Text(), box.GetPosition(),
                         wxSize(arrows.x - box.x, box.height), wxBORDER_SUNKEN);
  new UpDownArrows(this, kSpinArrowsId, arrows, [this](int delta) { Step(delta); });
  // The box comes first, so the arrow keys and typing reach it at once.
  edit_->MoveBeforeInTabOrder(GetChildren().GetFirst()->GetData());
  edit_->SetFocus();
  edit_->Bind(wxEVT_KEY_DOWN, &SpinDialog::OnEditKey, this);
}

void SpinDialog::EndModal(int returnCode) {
  if (edit_ != nullptr)
    result_ = position_.Read(edit_->GetValue().ToStdString());
  wxDialog::EndModal(returnCode);
}

void SpinDialog::Step(int delta) {
  position_.Step(edit_->GetValue().ToStdString(), delta);
  edit_->ChangeValue(position_.Text());
  edit_->SetInsertionPointEnd();
}

void SpinDialog::OnEditKey(wxKeyEvent& event) {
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
