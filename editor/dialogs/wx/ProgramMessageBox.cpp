/*
 * Shows the text, read as 7-bit ASCII, and needs wxTheApp for the caption.
 */
#include "editor/dialogs/wx/ProgramMessageBox.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

void ProgramMessageBox::Show(const std::string& text) {
  wxMessageBox(wxString::FromAscii(text.c_str()), wxTheApp->GetAppDisplayName(),
               wxOK | wxICON_EXCLAMATION);
}
