/*
 * Shows a character code in an edit box and takes it back only once CheckAsciiCode accepts the
 * text.
 */
#include "editor/dialogs/wx/CInputASCIICode.h"

#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "editor/dialogs/wx/DialogLayout.h"

CInputASCIICode::CInputASCIICode(zeph::MessageSink& messages) : messages_(messages) {
  if (LoadDialogLayout(*this, "143"))
    edit_ = XRCCTRL(*this, "1025", wxTextCtrl);
}

bool CInputASCIICode::TransferDataToWindow() {
  if (edit_ == nullptr)
    return false;
  edit_->ChangeValue(zeph::AsciiCodeText(code_));
  edit_->SelectAll();
  edit_->SetFocus();
  return true;
}

bool CInputASCIICode::TransferDataFromWindow() {
  if (edit_ == nullptr)
    return false;
  const zeph::AsciiCodeCheck check = zeph::CheckAsciiCode(edit_->GetValue().ToStdString());
  if (!check.code) {
    messages_.Show(check.message);
    edit_->SetFocus();
    edit_->SelectAll();
    // Returning false keeps the dialog open; code_ still holds its earlier value.
    return false;
  }
  code_ = *check.code;
  return true;
}
