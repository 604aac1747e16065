/*
 * Turns the view core's repaint requests into wxWidgets refreshes of the canvas, which mark an
 * area as stale and leave the painting to a later paint event.
 */
#include "editor/view/wx/ViewWindowHost.h"

#include "editor/view/ViewGeometry.h"
#include "editor/view/wx/ViewCanvas.h"

namespace {

wxRect ToRect(const zeph::ViewRect& r) {
  return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

void ViewWindowHost::Invalidate(zeph::ViewArea area) {
  // Detach clears the pointer, so a request after closing does nothing.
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
