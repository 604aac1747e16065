#pragma once

#include <wx/font.h>

#include <functional>

#include "editor/view/OutputPanel.h"

class CKeyCodeOutView;
class wxWindow;

// The keyboard output test's panel as the editor's view uses it. The panel is
// hidden until its command, so it is made on first use, not at the start.
class OutputTestPanel final : public zeph::OutputPanel {
 public:
  // parent: the view's window, which owns the panel once it is made.
  OutputTestPanel(wxWindow& parent, const wxFont& font, std::function<void()> onQuit);

  void Open() override;
  void End() override;
  bool TestActive() const override;
  void KeyDown(unsigned virtualKey, unsigned keyFlags, int capsLockWord) override;
  void KeyUp(unsigned keyFlags) override;

  // The panel, made hidden if it was not yet.
  CKeyCodeOutView& Panel();

 private:
  wxWindow& parent_;
  wxFont font_;
  std::function<void()> onQuit_;
  CKeyCodeOutView* panel_ = nullptr;  // a child of parent_, owned by it
};
