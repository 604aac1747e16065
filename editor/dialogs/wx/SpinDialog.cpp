/*
 * Builds a one-number dialog from a layout and keeps the number in result_, which EndModal takes
 * from the spin box before the modal loop ends.
 */
#include "editor/dialogs/wx/SpinDialog.h"

#include <wx/textctrl.h>

#include "editor/dialogs/wx/DialogLayout.h"

SpinDialog::SpinDialog(const SpinDialogLayout& layout) : result_(zeph::kSpinStartPosition) {
  if (!LoadDialogLayout(*this, layout.resourceName))
    return;
  box_.emplace(*this,
               SpinBoxPlace{kSpinEditId, kSpinArrowsId, layout.editLeft, layout.editTop,
                            layout.editRight, layout.editBottom},
               zeph::SpinPosition(layout.range));
  // The arrow keys and typing reach the box at once.
  box_->Edit().SetFocus();
}

void SpinDialog::EndModal(int returnCode) {
  // Without a layout box_ is empty and result_ keeps its starting value.
  if (box_)
    result_ = box_->Read();
  wxDialog::EndModal(returnCode);
}
