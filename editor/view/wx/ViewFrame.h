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
  // The panel, made hidden in the font of the view; onQuit runs after its
  // "Quit" hid it.
  virtual zeph::OutputPanel& MakeOutputPanel(const wxFont& font, std::function<void()> onQuit) = 0;
};
