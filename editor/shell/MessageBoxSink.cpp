/*
 * Shows a message in a modal box and returns only once the user has closed it.
 */
#include "editor/shell/MessageBoxSink.h"

#include <wx/msgdlg.h>

#include "editor/shell/TextConversion.h"
#include "texts/EditorTexts.h"
#include "texts/TextFormat.h"

void MessageBoxSink::Show(const std::string& text) {
  wxMessageBox(MessageText(text), wxString::FromUTF8(zeph::FormatText(zeph::kEditorName)),
               wxOK | wxICON_EXCLAMATION);
}
