#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "editor/shell/CMainFrame.h"
#include "editor/shell/CZEPHApp.h"
#include "editor/shell/CZEPHDoc.h"
#include "editor/shell/ShellCommands.h"
#include "editor/shell/SingleDocManager.h"
#include "editor/view/wx/CZEPHView.h"
#include "editor/view/wx/ViewCanvas.h"
#include "tests/editor/EditorParts.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempFolder.h"

// The editor runs in this test process on its own X server (see the test
// program's main); these reach its parts and drive it.
namespace zeph::test {

inline wxString Caption() {
  return Frame().GetTitle();
}

// Lets the editor handle what is waiting: window system events, idle work.
inline void Pump(std::chrono::milliseconds duration = std::chrono::milliseconds(50)) {
  const auto end = std::chrono::steady_clock::now() + duration;
  do {
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < end);
}

// Runs xdotool on the editor's display and keeps the editor going meanwhile.
inline bool Xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {FindProgram("xdotool")};
  command.insert(command.end(), arguments.begin(), arguments.end());
  ChildProcess xdotool({command, {}, "", "", ""});
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (xdotool.Running() && std::chrono::steady_clock::now() < end)
    Pump(std::chrono::milliseconds(10));
  const std::optional<int> code = xdotool.Wait(std::chrono::milliseconds(100));
  Pump();
  return code == 0;
}

// The keyboard to the main window, and there to the view: without a window
// manager nothing gives it otherwise.
inline void FocusEditor() {
  Frame().Raise();
  Frame().FocusView();
  Pump();
  ASSERT_TRUE(
      Xdotool({"search", "--sync", "--onlyvisible", "--name", "Orvanta", "windowfocus", "--sync"}));
  Frame().FocusView();
  Pump(std::chrono::milliseconds(100));
}

// Real key presses, as xdotool names them ("ctrl+o", "shift+a", "Escape").
inline void PressKeys(const std::vector<std::string>& keys) {
  FocusEditor();
  std::vector<std::string> arguments = {"key", "--delay", "40"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  ASSERT_TRUE(Xdotool(arguments));
  Pump(std::chrono::milliseconds(150));
}

// A menu or toolbar command, routed as the frame routes a menu choice.
inline void RunCommand(int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(&Frame());
  Frame().ProcessWindowEvent(event);
  Pump();
}

struct Rule {
  bool enabled;
  bool checked;
};
// What the command's update rules say about its menu item and tool.
inline Rule UpdateRule(int id) {
  wxUpdateUIEvent event(id);
  event.SetEventObject(&Frame());
  Frame().ProcessWindowEvent(event);
  return {!event.GetSetEnabled() || event.GetEnabled(),
          event.GetSetChecked() && event.GetChecked()};
}

// A left click at a point of the view's window.
inline void Click(int x, int y) {
  wxMouseEvent event(wxEVT_LEFT_DOWN);
  event.SetPosition(wxPoint(x, y));
  event.SetEventObject(&Frame().Canvas());
  Frame().Canvas().ProcessWindowEvent(event);
  Pump();
}
// A click in the middle of a position of the layout.
inline void ClickPosition(int position) {
  const KeyRect& r = Template().Layout().rect[static_cast<std::size_t>(position)];
  Click(r.left + r.width / 2, r.top + r.height / 2);
}

inline const std::string& SelectedText() {
  return View().Editor().SelectedText();
}

// The template file the core saves for these key texts of PX0480.
inline std::string SavedByCore(const KeyTexts& texts, const TempFolder& folder) {
  TemplateDocument expected(2013, "");
  expected.ResetTemplate();
  for (int key = 0; key < kKeyCount; ++key)
    expected.SetKeyText(key, texts[static_cast<std::size_t>(key)]);
  RecordingSink ignored;
  expected.Save(folder / "expected.tpl", ignored);
  return folder.Read("expected.tpl");
}

// Gives a key a text as a template file gives it: the key is defined and the
// document unmodified.
inline void LoadKeyText(std::size_t key, const std::string& text) {
  KeyTexts texts = Template().Texts();
  texts[key] = text;
  TemplateImage image = Template().Image();
  BuildImage(texts, image, Template().TypeCode());
  RecordingSink ignored;
  Template().Open(image, ignored);
  Doc().Modify(false);
}

// A message box the editor asks with, answered with a button; its text is kept.
class ExpectQuestion : public wxExpectModalBase<wxMessageDialog, ExpectQuestion> {
 public:
  ExpectQuestion(int answer, wxString* text) : answer_(answer), text_(text) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    *text_ = dialog->GetMessage();
    return answer_;
  }

 private:
  int answer_;
  wxString* text_;
};

// A file dialog answered with a path. The native chooser finds the file in its
// folder in the background, so the answer waits until the dialog has it.
class ExpectFile : public wxExpectModalBase<wxFileDialog, ExpectFile> {
 public:
  using Look = std::function<void(wxFileDialog&)>;
  explicit ExpectFile(wxString path, int answer = wxID_OK, Look look = {})
      : path_(std::move(path)), answer_(answer), look_(std::move(look)) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    if (look_)
      look_(*dialog);
    if (answer_ != wxID_OK)
      return answer_;
    dialog->SetPath(path_);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (dialog->GetPath() != path_ && std::chrono::steady_clock::now() < end)
      wxEventLoopBase::GetActive()->DispatchTimeout(10);
    return answer_;
  }

 private:
  wxString path_;
  int answer_;
  Look look_;
};

// A dialog of a class of the editor, answered with a button after a look at it.
template <typename Dialog, typename Look>
class ExpectDialog : public wxExpectModalBase<Dialog, ExpectDialog<Dialog, Look>> {
 public:
  ExpectDialog(int answer, Look look) : answer_(answer), look_(look) {}

 protected:
  int OnInvoked(Dialog* dialog) const override {
    look_(*dialog);
    return answer_;
  }

 private:
  int answer_;
  Look look_;
};
template <typename Dialog, typename Look>
ExpectDialog<Dialog, Look> Expect(int answer, Look look) {
  return ExpectDialog<Dialog, Look>(answer, look);
}
template <typename Dialog>
auto Expect(int answer) {
  return Expect<Dialog>(answer, [](Dialog&) {});
}

// Every test starts from a new, unmodified template of PX0480.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Doc().Modify(false);
    if (Template().TypeCode() != 2013)
      View().SwitchModel(2013);
    wxGetApp().DocManager().CreateDocument(wxString(), wxDOC_NEW);
    Doc().Modify(false);
    Pump();
    firstMessage_ = Shown().size();
  }
  void TearDown() override { Doc().Modify(false); }

  // The message boxes shown since the test began.
  std::vector<std::string> Messages() const {
    return {Shown().begin() + static_cast<std::ptrdiff_t>(firstMessage_), Shown().end()};
  }

 private:
  std::size_t firstMessage_ = 0;
};

}  // namespace zeph::test
