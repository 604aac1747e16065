/*
 * The window that shows the view: it forwards paints, clicks and keys to whichever view is
 * attached. With none attached it paints plain grey and lets key events pass on, so it can exist
 * before a view is created and after it closes.
 */
#include "editor/view/wx/ViewCanvas.h"

#include <wx/dcbuffer.h>

#include "editor/view/ViewGeometry.h"
#include "editor/view/wx/CZEPHView.h"

// wxWANTS_CHARS brings Tab, Enter and the arrow keys here as key events instead of letting them
// move the focus.
ViewCanvas::ViewCanvas(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_NONE) {
  // Every paint covers the whole window.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetCanFocus(true);
  Bind(wxEVT_PAINT, &ViewCanvas::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &ViewCanvas::OnLeftDown, this);
  Bind(wxEVT_KEY_DOWN, &ViewCanvas::OnKeyDown, this);
  Bind(wxEVT_KEY_UP, &ViewCanvas::OnKeyUp, this);
  Bind(wxEVT_KILL_FOCUS, &ViewCanvas::OnKillFocus, this);
}

wxSize ViewCanvas::PictureSize() {
  return wxSize(zeph::kPictureWidth, zeph::kPictureHeight);
}

void ViewCanvas::OnPaint(wxPaintEvent& /*event*/) {
  wxAutoBufferedPaintDC dc(this);
  if (view_ != nullptr) {
    view_->PaintWindow(dc);
  } else {
    // The paint background style turns off automatic erasing, so this branch has to fill the
    // window itself.
    dc.SetBackground(*wxLIGHT_GREY_BRUSH);
    dc.Clear();
  }
}

void ViewCanvas::OnLeftDown(wxMouseEvent& event) {
  // Taking the focus first makes the key presses after a click arrive here.
  SetFocus();
  if (view_ != nullptr)
    view_->OnLButtonDown(event.GetX(), event.GetY());
  event.Skip();
}

void ViewCanvas::OnKeyDown(wxKeyEvent& event) {
  if (view_ != nullptr)
    view_->OnKeyDown(event);
  else
    event.Skip();
}

void ViewCanvas::OnKeyUp(wxKeyEvent& event) {
  if (view_ != nullptr)
    view_->OnKeyUp(event);
  else
    event.Skip();
}

// The key-ups of keys released elsewhere never arrive here.
void ViewCanvas::OnKillFocus(wxFocusEvent& event) {
  // Forgetting the held keys keeps one released in another window from still counting as down on
  // return.
  held_.Clear();
  event.Skip();
}
