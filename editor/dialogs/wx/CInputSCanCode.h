#pragma once

#include <wx/dialog.h>

#include <string>

#include "editor/dialogs/ScanCodeList.h"

class wxComboBox;

// The combo box of scan code words.
constexpr int kScanCodeComboId = 1081;

// "Input Scan Code": a scan code word, chosen from the list or typed. The word
// is taken as it stands; whoever uses it checks it.
class CInputSCanCode final : public wxDialog {
 public:
  CInputSCanCode();

  // The word shown when the dialog opens; after OK, the combo box's text.
  void SetWord(std::string word) { word_ = std::move(word); }
  const std::string& Word() const { return word_; }

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  std::string word_{zeph::kOfferedScanCodeWord};
  wxComboBox* combo_ = nullptr;
};
