#pragma once

#include <wx/dialog.h>

#include <optional>

#include "editor/dialogs/SpinPosition.h"
#include "editor/dialogs/wx/SpinBox.h"

// The edit box and its up-down control, made when the dialog is created.
constexpr int kSpinEditId = 113;
constexpr int kSpinArrowsId = 114;

// What tells the delay and the shift-level dialog apart.
struct SpinDialogLayout {
  const char* resourceName;
  zeph::SpinRange range;
  // The edit box: left, top, right and bottom in fixed pixels (AtFixedPixels).
  int editLeft;
  int editTop;
  int editRight;
  int editBottom;
};

// A dialog that asks for one number with an up-down control and its buddy
// edit box. The result is taken from the control when the dialog ends, by OK
// or otherwise; the caller reads it after OK.
class SpinDialog : public wxDialog {
 public:
  explicit SpinDialog(const SpinDialogLayout& layout);

  int Result() const { return result_; }
  void EndModal(int returnCode) override;

 private:
  int result_;
  std::optional<SpinBox> box_;
};
