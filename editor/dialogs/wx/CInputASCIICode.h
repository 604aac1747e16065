#pragma once

#include <wx/dialog.h>

#include "editor/dialogs/AsciiCodeEntry.h"
#include "template/MessageSink.h"

class wxTextCtrl;

// The edit box that holds the code.
constexpr int kAsciiCodeEditId = 1025;

// "Input ASCII Code": a character code, 1 to 240. OK refuses a text that is
// not such a code with a message and keeps the dialog open, the focus in the
// edit box.
class CInputASCIICode final : public wxDialog {
 public:
  explicit CInputASCIICode(zeph::MessageSink& messages);

  // The code shown when the dialog opens; after OK, the code entered.
  void SetCode(int code) { code_ = code; }
  int Code() const { return code_; }

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  zeph::MessageSink& messages_;
  int code_ = 0;
  wxTextCtrl* edit_ = nullptr;
};
