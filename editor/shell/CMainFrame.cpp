#include "editor/shell/CMainFrame.h"

#include <wx/artprov.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <array>
#include <string_view>

#include "editor/dialogs/wx/InputDialogs.h"
#include "editor/shell/Accelerators.h"
#include "editor/shell/AppIcon.h"
#include "editor/shell/AppResources.h"
#include "editor/shell/LegendPrinting.h"
#include "editor/shell/OutputTestPanel.h"
#include "editor/shell/ShellCommands.h"
#include "editor/view/wx/ViewCanvas.h"
#include "texts/EditorTexts.h"
#include "texts/TextFormat.h"

namespace {

// The status bar: the message pane, then the indicators, each showing its
// text while its lock key is on.
struct Indicator {
  std::string_view text;
  wxKeyCode key;
};
constexpr std::array<Indicator, 3> kIndicators = {{
    {zeph::kCapsLockIndicator, WXK_CAPITAL},
    {zeph::kNumLockIndicator, WXK_NUMLOCK},
    {zeph::kScrollLockIndicator, WXK_SCROLL},
}};
constexpr int kIndicatorPadding = 12;

wxString IndicatorText(std::size_t i) {
  return wxString::FromUTF8(zeph::FormatText(kIndicators[i].text));
}

// The accelerators' commands that nothing handles.
constexpr int kUnhandledCommands[] = {wxID_UNDO,
                                      wxID_CUT,
                                      wxID_COPY,
                                      wxID_PASTE,
                                      ToWxId(shellcmd::kNextPane),
                                      ToWxId(shellcmd::kPreviousPane)};

}  // namespace

CMainFrame::CMainFrame(wxDocManager& manager) : manager_(manager) {
  Bind(wxEVT_MENU, &CMainFrame::OnKeyWordList, this, ToWxId(shellcmd::kKeyWordList));
  Bind(wxEVT_MENU, &CMainFrame::OnExitCommand, this, ToWxId(shellcmd::kExit));
  Bind(wxEVT_MENU, &CMainFrame::OnToggleToolBar, this, ToWxId(shellcmd::kToggleToolBar));
  Bind(wxEVT_MENU, &CMainFrame::OnToggleStatusBar, this, ToWxId(shellcmd::kToggleStatusBar));
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateToggleToolBar, this, ToWxId(shellcmd::kToggleToolBar));
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateToggleStatusBar, this,
       ToWxId(shellcmd::kToggleStatusBar));
  for (const int id : kUnhandledCommands) {
    Bind(wxEVT_MENU, &CMainFrame::OnUnhandledAccelerator, this, id);
    Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUnhandled, this, id);
  }
  Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
  Bind(wxEVT_ACTIVATE, &CMainFrame::OnActivate, this);
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::Create() {
  if (!wxDocParentFrame::Create(&manager_, nullptr, wxID_ANY,
                                wxString::FromUTF8(zeph::FormatText(zeph::kWindowTitle))))
    return false;
  // Decoding the icon in every size takes as long as a good part of the
  // start; the window system gets it just after the window first shows.
  CallAfter([this] { SetIcons(AppIcons()); });
  wxMenuBar* menu = wxXmlResource::Get()->LoadMenuBar(appresource::kMenuResource);
  if (menu == nullptr)
    return false;
  SetMenuBar(menu);
  if (!CreateToolBarFromResource() || !CreateStatusPanes())
    return false;
  SetAcceleratorTable(MainAccelerators());
  legendPrinting_ = std::make_unique<LegendPrinting>(*this);

  canvas_ = new ViewCanvas(this);
  // The view paints at fixed coordinates: the window starts large enough to
  // show all of it when the window system does not maximize it.
  SetClientSize(canvas_->PictureSize());
  return true;
}

bool CMainFrame::CreateToolBarFromResource() {
  // The resource's toolbar attaches itself to this frame.
  wxToolBar* toolBar = wxXmlResource::Get()->LoadToolBar(this, appresource::kToolBarResource);
  if (toolBar == nullptr)
    return false;
  // Tools never take the keyboard from the view.
  toolBar->SetCanFocus(false);
  return true;
}

bool CMainFrame::CreateStatusPanes() {
  constexpr int kPanes = 1 + static_cast<int>(kIndicators.size());
  wxStatusBar* statusBar = CreateStatusBar(kPanes);
  if (statusBar == nullptr)
    return false;
  int widths[kPanes] = {-1};
  for (std::size_t i = 0; i < kIndicators.size(); ++i)
    widths[i + 1] = statusBar->GetTextExtent(IndicatorText(i)).x + kIndicatorPadding;
  statusBar->SetStatusWidths(kPanes, widths);
  SetStatusText(wxString::FromUTF8(zeph::FormatText(zeph::kIdleStatus)), 0);
  return true;
}

// The panel is the canvas's child and hidden until its command.
zeph::OutputPanel& CMainFrame::MakeOutputPanel(const wxFont& font, std::function<void()> onQuit) {
  outputTest_ = std::make_unique<OutputTestPanel>(*canvas_, font, std::move(onQuit));
  return *outputTest_;
}

CKeyCodeOutView& CMainFrame::OutputTest() {
  return outputTest_->Panel();
}

void CMainFrame::FocusView() {
  if (canvas_ != nullptr)
    canvas_->SetFocus();
}

void CMainFrame::OnKeyWordList(wxCommandEvent& /*event*/) {
  ShowKeyWordTable(this);
}

void CMainFrame::OnExitCommand(wxCommandEvent& /*event*/) {
  // As the framework's exit: closing the window asks about a modified template.
  Close();
}

void CMainFrame::OnToggleToolBar(wxCommandEvent& /*event*/) {
  if (wxToolBar* toolBar = GetToolBar()) {
    toolBar->Show(!toolBar->IsShown());
    SendSizeEvent();
  }
}

void CMainFrame::OnToggleStatusBar(wxCommandEvent& /*event*/) {
  if (wxStatusBar* statusBar = GetStatusBar()) {
    statusBar->Show(!statusBar->IsShown());
    SendSizeEvent();
  }
}

void CMainFrame::OnUpdateToggleToolBar(wxUpdateUIEvent& event) {
  event.Check(GetToolBar() != nullptr && GetToolBar()->IsShown());
}

void CMainFrame::OnUpdateToggleStatusBar(wxUpdateUIEvent& event) {
  event.Check(GetStatusBar() != nullptr && GetStatusBar()->IsShown());
}

void CMainFrame::OnUnhandledAccelerator(wxCommandEvent& /*event*/) {}

void CMainFrame::OnUpdateUnhandled(wxUpdateUIEvent& event) {
  event.Enable(false);
}

void CMainFrame::OnIdle(wxIdleEvent& event) {
  if (wxStatusBar* statusBar = GetStatusBar()) {
    for (std::size_t i = 0; i < kIndicators.size(); ++i) {
      const int pane = static_cast<int>(i) + 1;
      const wxString text = wxGetKeyState(kIndicators[i].key) ? IndicatorText(i) : wxString();
      if (statusBar->GetStatusText(pane) != text)
        statusBar->SetStatusText(text, pane);
    }
  }
  event.Skip();
}

void CMainFrame::OnActivate(wxActivateEvent& event) {
  if (event.GetActive())
    FocusView();
  event.Skip();
}
