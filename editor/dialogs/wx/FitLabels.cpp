/*
 * Widens check boxes, radio buttons and static texts among the window's direct children to their
 * best width; controls already wide enough stay as they are.
 */
#include "editor/dialogs/wx/FitLabels.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

void WidenToFitLabels(wxWindow& dialog) {
  for (wxWindow* child : dialog.GetChildren()) {
    if (dynamic_cast<wxCheckBox*>(child) == nullptr &&
        dynamic_cast<wxRadioButton*>(child) == nullptr &&
        dynamic_cast<wxStaticText*>(child) == nullptr)
      continue;
    const wxSize size = child->GetSize();
    const int needed = child->GetBestSize().x;
    if (size.x < needed)
      child->SetSize(needed, size.y);
  }
}
