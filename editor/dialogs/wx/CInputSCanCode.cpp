#include "editor/dialogs/wx/CInputSCanCode.h"

#include <wx/combobox.h>
#include <wx/xrc/xmlres.h>

#include <optional>

#include "editor/dialogs/wx/DialogLayout.h"

namespace {

// Key texts are single-byte; a character beyond that becomes "?", which no
// key word holds, so the caller's check refuses the word.
std::string SingleByteText(const wxString& text) {
  std::string bytes;
  bytes.reserve(text.length());
  for (const wxUniChar c : text)
    bytes += c.GetValue() < 0x100 ? static_cast<char>(c.GetValue()) : '?';
  return bytes;
}

wxString ShownText(std::string_view bytes) {
  return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

}  // namespace

CInputSCanCode::CInputSCanCode() {
  if (!LoadDialogLayout(*this, "152"))
    return;
  combo_ = XRCCTRL(*this, "1081", wxComboBox);
  for (const std::string_view item : zeph::ScanCodeItems())
    combo_->Append(ShownText(item));
}

bool CInputSCanCode::TransferDataToWindow() {
  if (combo_ == nullptr)
    return false;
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
