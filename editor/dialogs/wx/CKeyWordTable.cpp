#include "editor/dialogs/wx/CKeyWordTable.h"

#include <wx/font.h>
#include <wx/textctrl.h>

#include "editor/dialogs/KeyWordTable.h"
#include "editor/dialogs/wx/DialogLayout.h"

CKeyWordTable::CKeyWordTable(wxWindow* parent) {
  if (!LoadDialogLayout(*this, "144", parent))
    return;
  const wxRect place = AtFixedPixels(*this, 10, 10, 600, 480);
  auto* text =
      new wxTextCtrl(this, kKeyWordTextId, wxString::FromAscii(zeph::KeyWordTableText().c_str()),
                     place.GetPosition(), place.GetSize(),
                     wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxVSCROLL | wxBORDER_SUNKEN);
  // The tabs line the descriptions up in columns of eight characters.
  text->SetFont(wxFontInfo(GetFont().GetPointSize()).Family(wxFONTFAMILY_TELETYPE));
  text->SetInsertionPoint(0);
  text->ShowPosition(0);
  // A dialog's only child would otherwise be stretched over its whole client area.
  Bind(wxEVT_SIZE, [](wxSizeEvent&) {});
  Bind(wxEVT_CHAR_HOOK, &CKeyWordTable::OnCharHook, this);
}

void CKeyWordTable::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE)
    Close();
  else
    event.Skip();
}
