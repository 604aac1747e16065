#pragma once

#include <wx/font.h>

#include <functional>

#include "editor/view/OutputPanel.h"

class ViewCanvas;

// What the editor's view asks of the frame that shows it: the window it draws
// in, and the keyboard output test's panel over that window.
class ViewFrame {
 public:
  virtual ~ViewFrame() = default;
  virtual ViewCanvas& Canvas() = 0;
  // The panel, made hidden; onQuit runs after its "Quit" hid it.
  virtual zeph::OutputPanel& MakeOutputPanel(std::function<void()> onQuit) = 0;
  // The panel shows its text in the view's font, which the view measures
  // after making the panel and before the panel can first be used.
  virtual void SetOutputFont(const wxFont& font) = 0;
};
