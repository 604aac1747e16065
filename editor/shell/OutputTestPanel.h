#pragma once

#include "editor/outputtest/wx/CKeyCodeOutView.h"
#include "editor/view/OutputPanel.h"

// The keyboard output test's panel as the editor's view uses it.
class OutputTestPanel final : public zeph::OutputPanel {
 public:
  explicit OutputTestPanel(CKeyCodeOutView& panel) : panel_(panel) {}

  void Open() override { panel_.Open(); }
  void End() override { panel_.End(); }
  bool TestActive() const override { return panel_.TestActive(); }
  void KeyDown(unsigned virtualKey, unsigned keyFlags, int capsLockWord) override {
    panel_.KeyDown(virtualKey, keyFlags, capsLockWord);
  }
  void KeyUp(unsigned keyFlags) override { panel_.KeyUp(keyFlags); }

  CKeyCodeOutView& Panel() { return panel_; }

 private:
  CKeyCodeOutView& panel_;  // a child of the view's window
};
