#pragma once

#include <wx/dialog.h>

#include <string>

#include "editor/dialogs/CardReaderProperties.h"
#include "template/MessageSink.h"

class wxTextCtrl;

// "Config MR properties": the card reader's strings, the tracks' options, the
// beeps and the error policy. Leaving a text box checks its text and reports a
// malformed or too long string, and nothing more: the focus stays where it
// went and OK still takes the text. OK refuses only a text longer than its box
// accepts. The caller reads Values() after OK.
class CMREdit final : public wxDialog {
 public:
  CMREdit(const zeph::CardReaderProperties& values, zeph::MessageSink& messages);

  const zeph::CardReaderProperties& Values() const { return values_; }

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  wxTextCtrl* Edit(const zeph::CardTextBox& box) const;
  std::string TextIn(const zeph::CardTextBox& box) const;
  void OnLeaveBox(const zeph::CardTextBox& box, wxWindow* gainer);
  void RunLeaveCheck();
  // Whether the focus going to gainer leaves the box for another control of
  // this dialog.
  bool MovedWithinDialog(const zeph::CardTextBox& box, wxWindow* gainer,
                         const wxWindow* refocused) const;
  // The length check of every box in the order the values are taken; the
  // first box too long is reported and, on OK, given the focus.
  bool CheckLengths(bool focusRefused);
  // Shows the message, then gives the focus to the box to correct, if any.
  void Report(const std::string& message, wxTextCtrl* correct = nullptr);

  zeph::CardReaderProperties values_;
  zeph::MessageSink& messages_;
  const zeph::CardTextBox* queuedCheck_ = nullptr;
  bool queuedGainerNamed_ = false;  // the queued check's move was judged already
  const wxWindow* queuedRefocused_ = nullptr;
  bool reporting_ = false;
  const wxWindow* refocused_ = nullptr;  // the box last given the focus to correct
};
