#include "editor/view/wx/CZEPHView.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "editor/outputtest/wx/CKeyCodeOutView.h"
#include "editor/shell/CMainFrame.h"
#include "editor/shell/CZEPHApp.h"
#include "editor/shell/CZEPHDoc.h"
#include "editor/view/ViewGeometry.h"
#include "editor/view/wx/KeyTranslation.h"
#include "editor/view/wx/ViewCanvas.h"
#include "editor/view/wx/ViewFont.h"
#include "link/OsCode.h"
#include "platform/OsVersion.h"
#include "texts/EditorTexts.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

wxIMPLEMENT_DYNAMIC_CLASS(CZEPHView, wxView);

namespace {

wxRect ToRect(const zeph::ViewRect& r) {
  return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// A fatal start-up problem of the keyboard link: the message, then the end.
[[noreturn]] void EndProgram(zeph::MessageSink& messages, std::string_view message) {
  messages.Show(zeph::FormatText(message));
  std::exit(0);
}

}  // namespace

CZEPHView::CZEPHView()
    : viewFont_(CreateViewFont()),
      linkSettings_(zeph::LoadLinkSettings()),
      driver_(linkSettings_.driverSocket),
      link_(hid_, driver_, clock_, linkSettings_) {
  BindViewCommands();
  BindModelCommands();
  Bind(wxEVT_TIMER, &CZEPHView::OnTransferTimer, this);
}

CZEPHView::~CZEPHView() = default;

CZEPHDoc& CZEPHView::Doc() const {
  return *static_cast<CZEPHDoc*>(GetDocument());
}

zeph::TemplateDocument& CZEPHView::Template() const {
  return Doc().Core();
}

bool CZEPHView::OnCreate(wxDocument* document, long flags) {
  if (!wxView::OnCreate(document, flags))
    return false;
  auto* frame = static_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  SetFrame(frame);
  canvas_ = &frame->Canvas();
  editor_ = std::make_unique<zeph::EditorView>(Template(), static_cast<zeph::ViewHost&>(*this));
  transfers_ = std::make_unique<zeph::EditorTransfers>(link_, clock_, Template(), *editor_,
                                                       static_cast<zeph::TransferHost&>(*this));
  // The output test's panel, hidden until its command; Quit gives the keys
  // back to the map.
  testView_ = new CKeyCodeOutView(canvas_, viewFont_, [this] {
    Activate(true);
    canvas_->SetFocus();
    Invalidate(zeph::ViewArea::Client);
  });
  canvas_->Attach(this);
  Activate(true);
  return true;
}

bool CZEPHView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow))
    return false;
  transferTimer_.Stop();
  Activate(false);
  if (canvas_ != nullptr)
    canvas_->Detach();
  canvas_ = nullptr;
  return true;
}

void CZEPHView::OnUpdate(wxView* sender, wxObject* hint) {
  wxView::OnUpdate(sender, hint);
  // The code the USB lookup is handed before each detection.
  const zeph::Wow64Probe probe = zeph::ProbeWow64();
  if (probe == zeph::Wow64Probe::ProbeFailed)
    EndProgram(wxGetApp().Messages(), zeph::kWrongOsVersionMessage);
  osCode_ = zeph::EditorOsCode(zeph::QueryOsVersion(), probe);
  link_.SetOsCode(osCode_);
  // New contents end a running output test.
  if (testView_ != nullptr && testView_->TestActive())
    testView_->End();
  editor_->ResetSelection();
  Invalidate(zeph::ViewArea::Client);
}

void CZEPHView::OnInitialUpdate() {
  OnUpdate(nullptr);
  editor_->InitialUpdate();
  // The keyboard is looked for once, when the view is first shown; the read
  // and write commands look again.
  if (!detected_) {
    detected_ = true;
    RunDetection();
  }
}

void CZEPHView::RunDetection() {
  if (transfers_->Detect() == zeph::DetectionResult::VersionQueryFailed)
    EndProgram(wxGetApp().Messages(), zeph::kSystemInformationMessage);
  transfers_->ReleaseKeyboard();
  Invalidate(zeph::ViewArea::Client);
}

void CZEPHView::OnChangeFilename() {
  if (wxWindow* frame = GetFrame())
    frame->SetLabel(wxString::FromUTF8(zeph::FormatText(
        zeph::kDocumentWindowCaption,
        {Doc().GetUserReadableName().utf8_string(), zeph::FormatText(zeph::kWindowTitle)})));
}

void CZEPHView::SetModified() {
  Doc().Modify(true);
}

void CZEPHView::ShowMessage(const std::string& text) {
  wxGetApp().Messages().Show(text);
}

void CZEPHView::Invalidate(zeph::ViewArea area) {
  if (canvas_ == nullptr)
    return;
  switch (area) {
    case zeph::ViewArea::Client:
      canvas_->Refresh(true);
      break;
    case zeph::ViewArea::KeyInfo:
      canvas_->RefreshRect(ToRect(zeph::kKeyInfoRect), true);
      break;
    case zeph::ViewArea::ContentBox:
      canvas_->RefreshRect(ToRect(zeph::kContentBoxRect), true);
      break;
  }
}

// Alt combinations and F10 belong to the menu and go on to it; keys without
// a code give nothing.
std::optional<zeph::KeyStroke> CZEPHView::StrokeOf(wxKeyEvent& event, bool keyUp) {
  const zeph::KeyStroke stroke = zeph::TranslateKeyEvent(event, keyUp, canvas_->HeldKeys());
  if (stroke.systemKey) {
    event.Skip();
    return std::nullopt;
  }
  if (stroke.virtualKey == 0)
    return std::nullopt;
  return stroke;
}

void CZEPHView::OnKeyDown(wxKeyEvent& event) {
  const std::optional<zeph::KeyStroke> stroke = StrokeOf(event, false);
  if (!stroke)
    return;
  const auto virtualKey = static_cast<unsigned>(stroke->virtualKey);
  // While the output test runs, it gets the keys instead of the map.
  if (testView_->TestActive())
    testView_->KeyDown(virtualKey, stroke->keyFlags, zeph::CapsLockOn() ? 1 : 0);
  else
    editor_->OnKeyDown(virtualKey, stroke->keyFlags, zeph::CapsLockOn());
}

void CZEPHView::OnKeyUp(wxKeyEvent& event) {
  const std::optional<zeph::KeyStroke> stroke = StrokeOf(event, true);
  if (!stroke)
    return;
  if (testView_->TestActive())
    testView_->KeyUp(stroke->keyFlags);
  else
    editor_->OnKeyUp(static_cast<unsigned>(stroke->virtualKey), stroke->keyFlags);
}

void CZEPHView::OnLButtonDown(int x, int y) {
  editor_->OnLButtonDown(x, y);
}
