#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include "link/Clock.h"
#include "link/DriverChannel.h"
#include "link/HidBackend.h"
#include "link/LinkSettings.h"
#include "link/TimerControl.h"
#include "utility/TpushSession.h"
#include "utility/app/MessageBoxSink.h"

class wxGauge;
class wxStaticText;
class wxTextCtrl;

// Dialog 102: shows the template file, the port and the progress of the write
// that its timers drive.
class CtpushDlg final : public wxDialog, private zeph::TimerControl {
 public:
  explicit CtpushDlg(const zeph::LinkSettings& settings);

  // The start-up checks and the start of the write; false when the program
  // ends now (its message has been shown).
  bool Start();
  int ExitCode() const { return session_.ExitCode(); }

 private:
  void StartTimer(int timerId, int intervalMs) override;
  void StopTimer(int timerId) override;
  wxTimer& TimerFor(int timerId);

  void OnTimer(wxTimerEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnAbout(wxCommandEvent& event);

  zeph::HidapiBackend hid_;
  zeph::PortDriverConnector driver_;
  zeph::SteadyClock clock_;
  MessageBoxSink messages_;
  zeph::TpushSession session_;
  wxTimer usbTimer_;
  wxTimer driverTimer_;
  wxGauge* progress_ = nullptr;
  wxStaticText* fileName_ = nullptr;
  wxTextCtrl* portName_ = nullptr;
};
