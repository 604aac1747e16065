/*
 * Offers the scan code words in a combo box and hands back its text unchecked, whether picked or
 * typed.
 */
#include "editor/dialogs/wx/CInputSCanCode.h"

#include <wx/combobox.h>
#include <wx/xrc/xmlres.h>

#include <optional>

#include "editor/dialogs/wx/DialogLayout.h"
#include "editor/dialogs/wx/SingleByteText.h"

CInputSCanCode::CInputSCanCode() {
  if (!LoadDialogLayout(*this, "152"))
    return;
  // Without a layout this stays null and both transfers fail.
  combo_ = XRCCTRL(*this, "1081", wxComboBox);
  for (const std::string_view item : zeph::ScanCodeItems())
    combo_->Append(ShownText(item));
}

bool CInputSCanCode::TransferDataToWindow() {
  if (combo_ == nullptr)
    return false;
  // The index serves as the combo box position because the constructor appended each item in list
  // order, the blank one included.
  const std::optional<std::size_t> item = zeph::ScanCodeItemIndex(word_);
  if (item)
    combo_->SetSelection(static_cast<int>(*item));
  else
    combo_->SetValue(ShownText(word_));
  combo_->SetFocus();
  return true;
}

bool CInputSCanCode::TransferDataFromWindow() {
  if (combo_ == nullptr)
    return false;
  word_ = SingleByteText(combo_->GetValue());
  return true;
}
