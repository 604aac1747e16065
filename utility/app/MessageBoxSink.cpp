#include "utility/app/MessageBoxSink.h"

#include <wx/msgdlg.h>
#include <wx/string.h>

#include <cstdio>

#include "texts/TextFormat.h"
#include "texts/TpushTexts.h"

void MessageBoxSink::Show(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  // Paths in a message are whatever bytes the file system holds.
  wxString shown = wxString::FromUTF8(text);
  if (shown.empty() && !text.empty())
    shown = wxString::From8BitData(text.c_str());
  wxMessageBox(shown, wxString::FromUTF8(zeph::FormatText(zeph::kTpushName)), wxOK);
}
