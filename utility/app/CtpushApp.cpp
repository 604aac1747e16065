#include "utility/app/CtpushApp.h"

#include <wx/xrc/xmlres.h>

#include "link/LinkSettings.h"
#include "texts/TextFormat.h"
#include "texts/TpushTexts.h"
#include "utility/app/CtpushDlg.h"

// Generated from resources/tpush.xrc.
void InitXmlResource();

wxIMPLEMENT_APP(CtpushApp);

bool CtpushApp::OnInit() {
  // The settings key of the system's programs; tpush itself writes no settings.
  SetVendorName("Local AppWizard-Generated Applications");
  SetAppName(wxString::FromUTF8(zeph::FormatText(zeph::kTpushName)));
  wxXmlResource::Get()->InitAllHandlers();
  InitXmlResource();
  // No command line is read.
  CtpushDlg dialog(zeph::LoadLinkSettings());
  exitCode_ = dialog.Start() ? dialog.ShowModal() : dialog.ExitCode();
  return true;
}
