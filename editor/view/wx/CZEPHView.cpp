#include "editor/view/wx/CZEPHView.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <cstdio>
#include <cstdlib>

#include "editor/shell/AppTexts.h"
#include "editor/shell/CMainFrame.h"
#include "editor/shell/CZEPHApp.h"
#include "editor/shell/CZEPHDoc.h"
#include "editor/view/ViewGeometry.h"
#include "editor/view/wx/KeyTranslation.h"
#include "editor/view/wx/ViewCanvas.h"
#include "editor/view/wx/ViewFont.h"
#include "link/LinkMessages.h"
#include "link/OsCode.h"
#include "platform/OsVersion.h"

wxIMPLEMENT_DYNAMIC_CLASS(CZEPHView, wxView);

namespace {

wxRect ToRect(const zeph::ViewRect& r) {
  return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The messages with a %s: the one argument put in its place.
std::string WithArgument(const char* format, const std::string& argument) {
  std::string text = format;
  const std::size_t at = text.find("%s");
  if (at != std::string::npos)
    text.replace(at, 2, argument);
  return text;
}

// A fatal start-up problem of the keyboard link: the message, then the end.
[[noreturn]] void EndProgram(zeph::MessageSink& messages, const char* message) {
  messages.Show(message);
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
  canvas_->Attach(this);
  Activate(true);
  return true;
}

bool CZEPHView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow))
    return false;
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
  zeph::MessageSink& messages = wxGetApp().Messages();
  link_.SetOsCode(osCode_);
  const zeph::LinkKind kind = link_.Detection();
  if (link_.VersionQueryFailed())
    EndProgram(messages, zeph::kSystemInformationMessage);
  linkFlags_.keyboardFound = kind != zeph::LinkKind::None;
  if (kind == zeph::LinkKind::None) {
    // A keyboard that is there but may not be opened is named, with the way out.
    messages.Show(link_.DeniedPath().empty()
                      ? std::string(zeph::kNoKeyboardMessage)
                      : WithArgument(zeph::kPermissionDeniedMessage, link_.DeniedPath()));
  } else {
    Doc().LoadModelTables();
  }
  Invalidate(zeph::ViewArea::Client);
}

void CZEPHView::OnChangeFilename() {
  if (wxWindow* frame = GetFrame())
    frame->SetLabel(Doc().GetUserReadableName() + apptext::kCaptionSeparator +
                    apptext::kWindowTitle);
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

void CZEPHView::OnKeyDown(wxKeyEvent& event) {
  const zeph::KeyStroke stroke = zeph::TranslateKeyEvent(event, false, canvas_->HeldKeys());
  // Alt combinations and F10 belong to the menu.
  if (stroke.systemKey) {
    event.Skip();
    return;
  }
  if (stroke.virtualKey == 0)
    return;
  editor_->OnKeyDown(static_cast<unsigned>(stroke.virtualKey), stroke.keyFlags, zeph::CapsLockOn());
}

void CZEPHView::OnKeyUp(wxKeyEvent& event) {
  const zeph::KeyStroke stroke = zeph::TranslateKeyEvent(event, true, canvas_->HeldKeys());
  if (stroke.systemKey) {
    event.Skip();
    return;
  }
  if (stroke.virtualKey == 0)
    return;
  editor_->OnKeyUp(static_cast<unsigned>(stroke.virtualKey), stroke.keyFlags);
}

void CZEPHView::OnLButtonDown(int x, int y) {
  editor_->OnLButtonDown(x, y);
}
