/*
 * Shows a write's progress in a modal dialog and lets the user cancel it. The session does the
 * work and asks for timers through StartTimer and StopTimer; each timer event comes back through
 * OnTimer as one Tick, after which the gauge is refreshed. Start must succeed before the dialog is
 * run, and either the session's end or a close ends the modal loop with the session's exit code.
 */
#include "utility/app/CtpushDlg.h"

#include <wx/gauge.h>
#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "link/HidReport.h"
#include "resources/tpush.xpm"
#include "texts/TextFormat.h"
#include "texts/TpushTexts.h"

namespace {

// The "&About tpush..." command (string 101), offered by F1 and by the
// dialog's context menu: GTK gives a program no system menu to add it to.
constexpr int kAboutCommand = 16;

wxIcon ProgramIcon() {
  return wxIcon(tpush_xpm);
}

}  // namespace

// session_ gets *this as its timer control before the two wxTimer members are constructed, so it
// must not start or stop a timer from its constructor.
CtpushDlg::CtpushDlg(const zeph::LinkSettings& settings)
    : driver_(settings.driverSocket),
      session_(zeph::TpushServices{hid_, driver_, clock_, messages_, *this}, settings, ""),
      usbTimer_(this, zeph::kUsbWriteTimerId),
      driverTimer_(this, zeph::kDriverWriteTimerId) {
  // Creates the window itself, so sizing and the XRCCTRL lookups have to come after it.
  wxXmlResource::Get()->LoadDialog(this, nullptr, "102");
  // The layout's size is the client area's.
  SetClientSize(ConvertDialogToPixels(wxSize(252, 53)));
  SetIcon(ProgramIcon());
  Centre();
  progress_ = XRCCTRL(*this, "1000", wxGauge);
  fileName_ = XRCCTRL(*this, "1001", wxStaticText);
  portName_ = XRCCTRL(*this, "1002", wxTextCtrl);

  Bind(wxEVT_TIMER, &CtpushDlg::OnTimer, this);
  Bind(wxEVT_CLOSE_WINDOW, &CtpushDlg::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, &CtpushDlg::OnCharHook, this);
  Bind(wxEVT_CONTEXT_MENU, &CtpushDlg::OnContextMenu, this);
  Bind(wxEVT_MENU, &CtpushDlg::OnAbout, this, kAboutCommand);
}

bool CtpushDlg::Start() {
  if (!session_.Start())
    return false;
  fileName_->SetLabel(session_.TemplateFileName());
  // ChangeValue, unlike SetValue, sends no text event.
  portName_->ChangeValue(session_.PortName());
  progress_->SetRange(zeph::kPackageCount);
  progress_->SetValue(0);
  return true;
}

void CtpushDlg::StartTimer(int timerId, int intervalMs) {
  TimerFor(timerId).Start(intervalMs);
}

void CtpushDlg::StopTimer(int timerId) {
  TimerFor(timerId).Stop();
}

wxTimer& CtpushDlg::TimerFor(int timerId) {
  // Any id other than the USB one selects the driver timer.
  return timerId == zeph::kUsbWriteTimerId ? usbTimer_ : driverTimer_;
}

void CtpushDlg::OnTimer(wxTimerEvent&) {
  session_.Tick();
  progress_->SetValue(session_.Progress());
  if (session_.Ended())
    EndModal(session_.ExitCode());
}

// The close box and Escape cancel the write.
void CtpushDlg::OnClose(wxCloseEvent&) {
  // Cancel comes before the exit code is read; EndModal is valid only while the dialog runs
  // modally.
  session_.Cancel();
  if (IsModal())
    EndModal(session_.ExitCode());
}

void CtpushDlg::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    // Goes through OnClose, so Escape cancels too.
    Close();
  } else if (event.GetKeyCode() == WXK_F1) {
    wxCommandEvent about(wxEVT_MENU, kAboutCommand);
    OnAbout(about);
  } else {
    // Without Skip, other keys would never reach the controls.
    event.Skip();
  }
}

void CtpushDlg::OnContextMenu(wxContextMenuEvent&) {
  wxMenu menu;
  menu.Append(kAboutCommand, wxString::FromUTF8(zeph::FormatText(zeph::kTpushAboutItem)));
  PopupMenu(&menu);
}

void CtpushDlg::OnAbout(wxCommandEvent&) {
  wxDialog about;
  wxXmlResource::Get()->LoadDialog(&about, this, "100");
  about.SetClientSize(about.ConvertDialogToPixels(wxSize(235, 55)));
  about.CentreOnParent();
  XRCCTRL(about, "ABOUT_ICON", wxStaticBitmap)->SetIcon(ProgramIcon());
  about.ShowModal();
}
