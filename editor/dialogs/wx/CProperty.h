#pragma once

#include <wx/dialog.h>

#include <optional>

#include "editor/dialogs/KeyboardProperties.h"
#include "editor/dialogs/wx/SpinBox.h"

// The inter-character delay's edit box and up-down control, made when the
// dialog is created.
constexpr int kDelayEditId = 115;
constexpr int kDelayArrowsId = 116;

// The RS232 group, its controls and their labels: shown and enabled only when
// the keyboard's port can be set.
constexpr int kPortSettingsIds[] = {1090, 1012, 1013, 1014, 1015, 1091, 1092, 1093};

// "Config KB properties": the keyboard's feature settings. The boxes and lists
// exchange their values on opening and on OK; the delay is taken from its
// up-down control when the dialog ends. The caller reads Values() after OK.
class CProperty final : public wxDialog {
 public:
  explicit CProperty(const zeph::KeyboardProperties& values);

  const zeph::KeyboardProperties& Values() const { return values_; }
  void EndModal(int returnCode) override;

 private:
  zeph::KeyboardProperties values_;
  std::optional<SpinBox> delay_;
};
