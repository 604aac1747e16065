/*
 * Draws two stacked buttons and turns mouse presses into calls of the step handler. A press
 * records its step in pressed_, captures the mouse, starts a one-shot timer and steps once; each
 * expiry during the press re-arms the timer and steps again, until the button is released or the
 * capture is lost. Painting reads pressed_ to show the held button as pushed in.
 */
#include "editor/dialogs/wx/UpDownArrows.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>
#include <utility>

namespace {

constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 60;

// A filled triangle in the middle of the button, its tip up or down.
void DrawArrow(wxDC& dc, const wxRect& button, bool up) {
  const int half = std::max(2, std::min(button.width, button.height) / 4);
  const int x = button.x + button.width / 2;
  const int y = button.y + button.height / 2;
  // A 16 by 10 button gives half 2 and, for up, toTip -1: the base lies one pixel below the middle
  // and the tip one above.
  const int toTip = up ? -half / 2 : half / 2;
  const wxPoint corners[] = {{x - half, y - toTip}, {x + half, y - toTip}, {x, y + toTip}};
  dc.DrawPolygon(3, corners);
}

}  // namespace

UpDownArrows::UpDownArrows(wxWindow* parent, wxWindowID id, const wxRect& place, StepHandler onStep)
    : wxControl(parent, id, place.GetPosition(), place.GetSize(), wxBORDER_NONE),
      onStep_(std::move(onStep)),
      repeat_(this) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &UpDownArrows::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &UpDownArrows::OnLeftDown, this);
  // The second press of a quick pair arrives as a double click and would otherwise make no step.
  Bind(wxEVT_LEFT_DCLICK, &UpDownArrows::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &UpDownArrows::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &UpDownArrows::OnCaptureLost, this);
  Bind(wxEVT_TIMER, &UpDownArrows::OnRepeat, this);
}

UpDownArrows::~UpDownArrows() {
  repeat_.Stop();
  if (HasCapture())
    ReleaseMouse();
}

int UpDownArrows::StepAt(const wxPoint& point) const {
  // Splits at the same height as OnPaint, so a press hits the button drawn there; with an odd
  // height the extra pixel goes to the lower one.
  return point.y < GetClientSize().y / 2 ? +1 : -1;
}

void UpDownArrows::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  const int upperHeight = size.y / 2;
  const wxRect buttons[] = {wxRect(0, 0, size.x, upperHeight),
                            wxRect(0, upperHeight, size.x, size.y - upperHeight)};
  const wxColour arrow =
      wxSystemSettings::GetColour(IsEnabled() ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT);
  dc.SetPen(wxPen(arrow));
  dc.SetBrush(wxBrush(arrow));
  for (int i = 0; i < 2; ++i) {
    const int step = i == 0 ? +1 : -1;
    wxRendererNative::Get().DrawPushButton(this, dc, buttons[i],
                                           pressed_ == step ? int{wxCONTROL_PRESSED} : 0);
    DrawArrow(dc, buttons[i], step > 0);
  }
}

void UpDownArrows::OnLeftDown(wxMouseEvent& event) {
  if (!IsEnabled())
    return;
  pressed_ = StepAt(event.GetPosition());
  if (!HasCapture())
    CaptureMouse();
  repeat_.StartOnce(kFirstRepeatMs);
  Refresh();
  onStep_(pressed_);
}

void UpDownArrows::OnLeftUp(wxMouseEvent&) {
  EndPress();
}

void UpDownArrows::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // The capture is already gone here, so unlike EndPress this must not call ReleaseMouse.
  pressed_ = 0;
  repeat_.Stop();
  Refresh();
}

void UpDownArrows::OnRepeat(wxTimerEvent&) {
  if (pressed_ == 0)
    return;
  repeat_.StartOnce(kRepeatMs);
  onStep_(pressed_);
}

void UpDownArrows::EndPress() {
  repeat_.Stop();
  if (HasCapture())
    ReleaseMouse();
  if (pressed_ != 0) {
    pressed_ = 0;
    Refresh();
  }
}
