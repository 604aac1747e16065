#pragma once

#include <wx/control.h>
#include <wx/timer.h>

#include <functional>

// A pair of small arrow buttons, up over down, attached to an edit box: a
// press steps by +1 (up) or -1 (down) and holding the button repeats the step.
// GTK's own spin button needs several times the room the layout gives it.
class UpDownArrows final : public wxControl {
 public:
  using StepHandler = std::function<void(int delta)>;

  UpDownArrows(wxWindow* parent, wxWindowID id, const wxRect& place, StepHandler onStep);
  ~UpDownArrows() override;

  // The step a press at this point of the control makes.
  int StepAt(const wxPoint& point) const;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnRepeat(wxTimerEvent& event);
  void EndPress();

  StepHandler onStep_;
  wxTimer repeat_;
  int pressed_ = 0;  // the step of the button held down, 0 when none is
};
