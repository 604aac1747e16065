/*
 * Puts off making the test panel until it is needed. Open, KeyDown and KeyUp go through Panel(),
 * which makes it on first use, while End and TestActive work without making one.
 */
#include "editor/shell/OutputTestPanel.h"

#include <utility>

#include "editor/outputtest/wx/CKeyCodeOutView.h"

OutputTestPanel::OutputTestPanel(wxWindow& parent, const wxFont& font, std::function<void()> onQuit)
    : parent_(parent), font_(font), onQuit_(std::move(onQuit)) {}

void OutputTestPanel::Open() {
  Panel().Open();
}

// A panel not made yet is hidden and inactive already.
void OutputTestPanel::End() {
  if (panel_ != nullptr)
    panel_->End();
}

bool OutputTestPanel::TestActive() const {
  return panel_ != nullptr && panel_->TestActive();
}

void OutputTestPanel::KeyDown(unsigned virtualKey, unsigned keyFlags, int capsLockWord) {
  Panel().KeyDown(virtualKey, keyFlags, capsLockWord);
}

void OutputTestPanel::KeyUp(unsigned keyFlags) {
  Panel().KeyUp(keyFlags);
}

// Made once and then reused; parent_ deletes it, so nothing here does.
CKeyCodeOutView& OutputTestPanel::Panel() {
  if (panel_ == nullptr)
    panel_ = new CKeyCodeOutView(&parent_, font_, onQuit_);
  return *panel_;
}
