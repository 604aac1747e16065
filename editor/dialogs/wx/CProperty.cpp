/*
 * Binds the keyboard settings to a dialog loaded from its layout. Validators tie the check boxes
 * and lists to members of the dialog's own copy, values_, while the delay goes through a spin box
 * that EndModal reads. EditKeyboardProperties copies the result back only after OK, so cancelling
 * leaves the caller's settings untouched.
 */
#include "editor/dialogs/wx/CProperty.h"

#include <wx/valgen.h>

#include "editor/dialogs/wx/DialogLayout.h"
#include "editor/dialogs/wx/PropertyDialogs.h"

namespace {

using KP = zeph::KeyboardProperties;

struct CheckBoxValue {
  int id;
  bool KP::*value;
};

constexpr CheckBoxValue kCheckBoxes[] = {
    {1001, &KP::sendBreakCodes}, {1002, &KP::beepOnKey},     {1003, &KP::noBeepUndefined},
    {1004, &KP::translateSet2},  {1007, &KP::typematicScan}, {1008, &KP::typematicAscii},
    {1006, &KP::altNumAscii},    {1083, &KP::opos},          {1012, &KP::usePort},
};

// Drop-down lists: the value is the index of the chosen item.
struct ListValue {
  int id;
  int KP::*value;
};

constexpr ListValue kLists[] = {
    {1013, &KP::baudIndex},
    {1014, &KP::parityIndex},
    {1015, &KP::dataBitsIndex},
};

constexpr SpinBoxPlace kDelayPlace = {kDelayEditId, kDelayArrowsId, 35, 203, 81, 223};
constexpr zeph::SpinRange kDelayRange = {zeph::kMinInterCharDelay, zeph::kMaxInterCharDelay};

}  // namespace

CProperty::CProperty(const zeph::KeyboardProperties& values) : values_(values) {
  // Without a layout there are no controls to bind, and delay_ stays empty, which EndModal checks
  // for.
  if (!LoadDialogLayout(*this, "133"))
    return;
  for (const CheckBoxValue& box : kCheckBoxes) {
    // The validator keeps a pointer, so it must point into values_, which lives as long as the
    // dialog, and not into the constructor's argument.
    if (wxWindow* control = FindWindow(box.id))
      control->SetValidator(wxGenericValidator(&(values_.*box.value)));
  }
  for (const ListValue& list : kLists) {
    if (wxWindow* control = FindWindow(list.id))
      control->SetValidator(wxGenericValidator(&(values_.*list.value)));
  }
  // A stored delay outside the range opens at the nearer end.
  delay_.emplace(*this, kDelayPlace, zeph::SpinPosition(kDelayRange, values_.delay));
  // Decided once, when the dialog opens.
  for (const int id : kPortSettingsIds) {
    if (wxWindow* control = FindWindow(id)) {
      control->Enable(values_.showPortSettings);
      control->Show(values_.showPortSettings);
    }
  }
}

void CProperty::EndModal(int returnCode) {
  // Runs for every return code; after Cancel the changed copy is simply dropped.
  if (delay_)
    values_.delay = delay_->Read();
  wxDialog::EndModal(returnCode);
}

bool EditKeyboardProperties(zeph::KeyboardProperties& values) {
  CProperty dialog(values);
  if (dialog.ShowModal() != wxID_OK)
    return false;
  values = dialog.Values();
  return true;
}
