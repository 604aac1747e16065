#pragma once

#include <wx/app.h>

#include <memory>

#include "document/SettingsStore.h"
#include "editor/view/ViewApplication.h"
#include "template/MessageSink.h"

class SingleDocManager;

// The template editor: one document, one view, one main frame. Messages go to
// message boxes unless whoever starts the program hands over another sink.
class CZEPHApp final : public wxApp, public zeph::ViewApplication {
 public:
  CZEPHApp();
  explicit CZEPHApp(std::unique_ptr<zeph::MessageSink> messages);
  ~CZEPHApp() override;

  bool OnInit() override;
  int OnExit() override;
  void OnInitCmdLine(wxCmdLineParser& parser) override;
  bool OnCmdLineParsed(wxCmdLineParser& parser) override;

  zeph::MessageSink& Messages() override { return *messages_; }
  zeph::SettingsStore& Settings() { return *settings_; }
  SingleDocManager& DocManager() { return *docManager_; }

 private:
  void OnAppAbout(wxCommandEvent& event);

  std::unique_ptr<zeph::MessageSink> messages_;
  std::unique_ptr<zeph::SettingsStore> settings_;
  std::unique_ptr<SingleDocManager> docManager_;
  wxString fileToOpen_;
};

wxDECLARE_APP(CZEPHApp);
