#include "utility/app/CtpushApp.h"

#include <wx/init.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include <iostream>

#include "link/LinkSettings.h"
#include "platform/DisplayPresence.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"
#include "texts/TpushTexts.h"
#include "utility/TpushExitCode.h"
#include "utility/app/CtpushDlg.h"

// Generated from resources/tpush.xrc.
void InitXmlResource();

wxIMPLEMENT_APP_NO_MAIN(CtpushApp);

// tpush reads no command line. Without a display it ends with a word of its
// own and an exit code a script can tell apart, before the toolkit starts.
int main(int argc, char** argv) {
  if (!zeph::DisplayNamed()) {
    std::cerr << zeph::FormatText(zeph::kNoDisplayMessage, {zeph::FormatText(zeph::kTpushName)});
    return zeph::kTpushNoDisplay;
  }
  // A display that cannot be reached is told on standard error in one line.
  // The log target belongs to the toolkit from here.
  wxLog::SetActiveTarget(new wxLogStderr());
  return wxEntry(argc, argv);
}

bool CtpushApp::OnInit() {
  // The settings key of the system's programs; tpush itself writes no settings.
  SetVendorName("Local AppWizard-Generated Applications");
  SetAppName(wxString::FromUTF8(zeph::FormatText(zeph::kTpushName)));
  // The toolkit runs: its messages go into windows again.
  if (dynamic_cast<wxLogStderr*>(wxLog::GetActiveTarget()) != nullptr)
    delete wxLog::SetActiveTarget(nullptr);
  wxXmlResource::Get()->InitAllHandlers();
  InitXmlResource();
  // No command line is read. The settings' lines that were not applied are
  // told on standard error, before the dialog.
  const zeph::LoadedLinkSettings settings = zeph::LoadLinkSettings();
  std::cerr << zeph::LinkSettingsProblemLines(settings.problems) << std::flush;
  CtpushDlg dialog(settings.settings);
  exitCode_ = dialog.Start() ? dialog.ShowModal() : dialog.ExitCode();
  return true;
}
