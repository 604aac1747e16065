#include "editor/shell/MessageBoxSink.h"

#include <wx/msgdlg.h>

#include "editor/shell/AppTexts.h"
#include "editor/shell/TextConversion.h"

void MessageBoxSink::Show(const std::string& text) {
  wxMessageBox(MessageText(text), apptext::kAppName, wxOK | wxICON_EXCLAMATION);
}
