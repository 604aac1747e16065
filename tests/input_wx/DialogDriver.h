#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "editor/dialogs/wx/UpDownArrows.h"
#include "tests/support/ChildProcess.h"

namespace zeph::test {

// Answers the modal dialogs run while it lives. Once a dialog's modal loop
// runs, the answer drives it and should end it; a dialog still open after
// kGiveUp ends with wxID_ABORT so a broken answer fails instead of hanging.
// Message boxes are answered OK at once, their texts and captions kept.
class ModalAnswer : public wxModalDialogHook {
 public:
  using Answer = std::function<void(wxDialog&)>;
  static constexpr int kGiveUpMs = 10000;

  explicit ModalAnswer(Answer answer) : answer_(std::move(answer)) {
    giveUp_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (open_ != nullptr && open_->IsModal())
        open_->EndModal(wxID_ABORT);
    });
    Register();
  }
  ~ModalAnswer() override { Unregister(); }

  int dialogsShown = 0;
  std::vector<std::string> messages;
  std::vector<std::string> captions;

 protected:
  int Enter(wxDialog* dialog) override {
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
      messages.push_back(box->GetMessage().ToStdString());
      captions.push_back(box->GetCaption().ToStdString());
      return wxID_OK;
    }
    ++dialogsShown;
    open_ = dialog;
    giveUp_.StartOnce(kGiveUpMs);
    dialog->CallAfter([this, dialog] { answer_(*dialog); });
    return wxID_NONE;
  }
  void Exit(wxDialog* dialog) override {
    if (dialog == open_) {
      giveUp_.Stop();
      open_ = nullptr;
    }
  }

 private:
  Answer answer_;
  wxTimer giveUp_;
  wxDialog* open_ = nullptr;
};

// A control of a dialog by its id; fails the test when it is missing or of another kind.
template <typename T>
T* Control(wxWindow& dialog, int id) {
  T* control = dynamic_cast<T*>(dialog.FindWindow(id));
  EXPECT_NE(control, nullptr) << "no control " << id;
  return control;
}

// A click on a button, as the button itself reports it.
inline void Click(wxWindow& dialog, int buttonId) {
  wxButton* button = Control<wxButton>(dialog, buttonId);
  if (button == nullptr)
    return;
  wxCommandEvent click(wxEVT_BUTTON, buttonId);
  click.SetEventObject(button);
  button->ProcessWindowEvent(click);
}

// A key as the window's key handlers receive it.
inline void SendKey(wxWindow& window, wxEventType type, int keyCode) {
  wxKeyEvent key(type);
  key.m_keyCode = keyCode;
  key.SetEventObject(&window);
  window.ProcessWindowEvent(key);
}

// A press and release of the upper (+1) or lower (-1) arrow button.
inline void ClickArrow(UpDownArrows& arrows, int step) {
  const wxSize size = arrows.GetClientSize();
  const wxPoint at(size.x / 2, step > 0 ? 1 : size.y - 2);
  for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent mouse(type);
    mouse.SetPosition(at);
    mouse.SetEventObject(&arrows);
    arrows.ProcessWindowEvent(mouse);
  }
}

// Lets the toolkit deliver its events until the condition holds or time runs out.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Real X input through xdotool ("key", "Tab"; "type", "[XY"), with the
// toolkit's events delivered meanwhile and after it.
inline bool Xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {FindProgram("xdotool")};
  command.insert(command.end(), arguments.begin(), arguments.end());
  ChildProcess xdotool({command, {}, "", "", ""});
  const bool ended = PumpUntil([&xdotool] { return !xdotool.Running(); }, 10000);
  const std::optional<int> code = xdotool.Wait(std::chrono::milliseconds(100));
  PumpUntil([] { return false; }, 100);
  return ended && code == 0;
}

// The window given the keyboard by the window manager, as a person's click
// on its caption would, once it shows on the screen.
inline bool Activate(wxTopLevelWindow& window) {
  if (!PumpUntil([&window] { return window.IsShownOnScreen(); }))
    return false;
  return Xdotool({"search", "--sync", "--onlyvisible", "--name",
                  "^" + window.GetTitle().ToStdString() + "$", "windowactivate", "--sync"}) &&
         PumpUntil([&window] { return window.IsActive(); });
}

// A real left click in the middle of a control.
inline bool ClickOn(wxWindow& control) {
  const wxRect place = control.GetScreenRect();
  const wxPoint middle(place.x + place.width / 2, place.y + place.height / 2);
  // No --sync: it would wait for ever when the pointer is there already.
  return Xdotool({"mousemove", std::to_string(middle.x), std::to_string(middle.y), "click", "1"});
}

}  // namespace zeph::test
