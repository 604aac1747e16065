#include "editor/shell/CZEPHApp.h"

#include <wx/cmdline.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/statbmp.h>
#include <wx/xrc/xmlres.h>

#include "editor/shell/AppIcon.h"
#include "editor/shell/AppResources.h"
#include "editor/shell/CMainFrame.h"
#include "editor/shell/CZEPHDoc.h"
#include "editor/shell/MessageBoxSink.h"
#include "editor/shell/ProfileSettings.h"
#include "editor/shell/ShellCommands.h"
#include "editor/shell/SingleDocManager.h"
#include "editor/view/wx/CZEPHView.h"
#include "texts/EditorTexts.h"
#include "texts/TextFormat.h"

// Generated from resources/zeph/zeph.xrc.
void InitZephResources();

wxIMPLEMENT_APP_NO_MAIN(CZEPHApp);

CZEPHApp::CZEPHApp() : CZEPHApp(std::make_unique<MessageBoxSink>()) {}

CZEPHApp::CZEPHApp(std::unique_ptr<zeph::MessageSink> messages) : messages_(std::move(messages)) {
  Bind(wxEVT_MENU, &CZEPHApp::OnAppAbout, this, wxID_ABOUT);
}

CZEPHApp::~CZEPHApp() = default;

// The command line is the template file alone: the toolkit's own options
// (--verbose, --theme) are not the program's. --help and --version are
// answered before the toolkit starts.
void CZEPHApp::OnInitCmdLine(wxCmdLineParser& parser) {
  parser.AddParam(wxString::FromUTF8(zeph::FormatText(zeph::kTemplateFileParameter)),
                  wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool CZEPHApp::OnCmdLineParsed(wxCmdLineParser& parser) {
  if (parser.GetParamCount() > 0)
    fileToOpen_ = parser.GetParam(0);
  return true;
}

bool CZEPHApp::OnInit() {
  // The settings key and the application's name.
  SetVendorName(appresource::kVendorName);
  SetAppName(wxString::FromUTF8(zeph::FormatText(zeph::kEditorName)));
  if (!wxApp::OnInit())  // parses the command line
    return false;
  // The toolkit runs: its messages go into windows again, no longer to
  // standard error, where they went while it might have had no display.
  if (dynamic_cast<wxLogStderr*>(wxLog::GetActiveTarget()) != nullptr)
    delete wxLog::SetActiveTarget(nullptr);
  settings_ = std::make_unique<ProfileSettings>();
  // The resources' images are XPM files.
  wxInitAllImageHandlers();
  RegisterCommandIds();
  wxXmlResource::Get()->InitAllHandlers();
  InitZephResources();

  // The single-document template of document, frame and view. The
  // template belongs to the manager.
  docManager_ = std::make_unique<SingleDocManager>();
  new wxDocTemplate(
      docManager_.get(), wxString::FromUTF8(zeph::FormatText(zeph::kAllFilesDescription)),
      appresource::kAllFilesPattern, wxEmptyString, wxEmptyString, appresource::kDocumentTypeName,
      appresource::kViewTypeName, wxCLASSINFO(CZEPHDoc), wxCLASSINFO(CZEPHView));
  docManager_->SetMaxDocsOpen(1);
  auto* frame = new CMainFrame(*docManager_);
  if (!frame->Create()) {
    frame->Destroy();
    return false;
  }
  SetTopWindow(frame);
  // The main window opens maximized. Maximized before the framework raises it
  // for the first document, it is mapped and laid out once, at its final
  // size, and a start-up message stands over the maximized window.
  frame->Maximize();

  // A template file named on the command line is opened instead of a new
  // template; when that fails the program ends.
  const bool started = fileToOpen_.empty()
                           ? docManager_->CreateDocument(wxString(), wxDOC_NEW) != nullptr
                           : docManager_->CreateDocument(fileToOpen_, wxDOC_SILENT) != nullptr;
  if (!started) {
    frame->Destroy();
    return false;
  }

  frame->Show();
  frame->FocusView();
  return true;
}

int CZEPHApp::OnExit() {
  docManager_.reset();
  return wxApp::OnExit();
}

void CZEPHApp::OnAppAbout(wxCommandEvent& /*event*/) {
  wxDialog about;
  if (!wxXmlResource::Get()->LoadDialog(&about, GetTopWindow(), appresource::kAboutResource))
    return;
  for (wxWindow* child : about.GetChildren()) {
    if (auto* picture = dynamic_cast<wxStaticBitmap*>(child)) {
      picture->SetBitmap(AppPicture());
      picture->SetSize(picture->GetBestSize());
    }
  }
  about.ShowModal();
}
