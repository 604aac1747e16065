/*
 * Ties the document framework to the editor: creation wires up the parts, updates reset them,
 * paints draw a scene gathered from them, and closing detaches them. OnCreate has to succeed
 * before anything else, because editor_, transfers_ and the key handlers all reach into parts_
 * without a null check. OnInitialUpdate runs the ordinary update first and then, once only, the
 * keyboard detection. Changes reach the screen by invalidating the client area through the host.
 */
#include "editor/view/wx/CZEPHView.h"

#include <wx/app.h>

#include <cstdlib>

#include "editor/view/ViewApplication.h"
#include "editor/view/wx/ViewCanvas.h"
#include "editor/view/wx/ViewFont.h"
#include "texts/EditorTexts.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

wxIMPLEMENT_DYNAMIC_CLASS(CZEPHView, wxView);

namespace {

// A fatal start-up problem of the keyboard link: the message, then the end.
[[noreturn]] void EndProgram(zeph::MessageSink& messages, std::string_view message) {
  messages.Show(zeph::FormatText(message));
  std::exit(0);
}

}  // namespace

CZEPHView::CZEPHView() : viewFont_(CreateViewFont()) {}

CZEPHView::~CZEPHView() = default;

bool CZEPHView::OnCreate(wxDocument* document, long flags) {
  if (!wxView::OnCreate(document, flags))
    return false;
  // The view adopts the application's existing top window rather than making a frame. That window
  // must already exist and be a ViewFrame, since a failed cast to a reference throws
  // std::bad_cast.
  SetFrame(wxTheApp->GetTopWindow());
  auto& frame = dynamic_cast<ViewFrame&>(*GetFrame());
  document_ = &dynamic_cast<zeph::ViewDocument&>(*document);
  canvas_ = &frame.Canvas();
  // Quit gives the keys back to the map.
  parts_ = std::make_unique<ViewParts>(*this, *document_,
                                       dynamic_cast<zeph::ViewApplication&>(*wxTheApp).Messages(),
                                       frame, viewFont_, [this] {
                                         // The callback goes through parts_, which is still empty
                                         // while ViewParts is being constructed, so it may run
                                         // only after that.
                                         Activate(true);
                                         canvas_->SetFocus();
                                         parts_->host.Invalidate(zeph::ViewArea::Client);
                                       });
  editor_ = &parts_->editor;
  transfers_ = &parts_->transfers;
  // Attached only now, because from here on the canvas passes paints, keys and clicks straight to
  // the parts.
  canvas_->Attach(this);
  Activate(true);
  return true;
}

bool CZEPHView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow))
    return false;
  // Reached only when the base class agrees to close; a refused close leaves the view fully
  // working. The canvas is the frame's, so it has to let go of this view.
  parts_->transferHost.StopTicks();
  Activate(false);
  canvas_->Detach();
  parts_->host.Detach();
  return true;
}

void CZEPHView::OnUpdate(wxView* sender, wxObject* hint) {
  wxView::OnUpdate(sender, hint);
  if (!parts_->link.UpdateOsCode())
    EndProgram(parts_->messages, zeph::kWrongOsVersionMessage);
  // New contents end a running output test.
  if (parts_->outputTest.TestActive())
    parts_->outputTest.End();
  editor_->ResetSelection();
  parts_->host.Invalidate(zeph::ViewArea::Client);
}

// The keyboard is looked for once, USB first, then the port driver; the read
// and write commands look again.
void CZEPHView::OnInitialUpdate() {
  OnUpdate(nullptr);
  editor_->InitialUpdate();
  // False ends the start-up work here, so a later new or open resets the view without searching
  // for the keyboard.
  if (!parts_->link.FirstDetection())
    return;
  if (transfers_->Detect() == zeph::DetectionResult::VersionQueryFailed)
    EndProgram(parts_->messages, zeph::kSystemInformationMessage);
  // Every result but VersionQueryFailed comes here, including one where no keyboard was found.
  transfers_->ReleaseKeyboard();
  parts_->host.Invalidate(zeph::ViewArea::Client);
}

void CZEPHView::OnDraw(wxDC* dc) {
  painter_.Draw(*dc, Scene(dc->GetSize()), oem_);
}

void CZEPHView::PaintWindow(wxDC& dc) {
  painter_.PaintWindow(dc, Scene(dc.GetSize()), oem_);
}

// Gathered anew for each paint, so a change in the template, selection or transfer shows after a
// plain repaint.
ViewScene CZEPHView::Scene(const wxSize& client) const {
  return SceneOf(Template(), *editor_, *transfers_, PortName(), viewFont_, oem_, client);
}

// Does nothing while the view has no frame to caption.
void CZEPHView::OnChangeFilename() {
  if (wxWindow* frame = GetFrame())
    frame->SetLabel(wxString::FromUTF8(zeph::FormatText(
        zeph::kDocumentWindowCaption, {GetDocument()->GetUserReadableName().utf8_string(),
                                       zeph::FormatText(zeph::kWindowTitle)})));
}
