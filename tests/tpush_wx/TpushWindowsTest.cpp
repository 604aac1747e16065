// tpush's dialogs, made by the program's own code in this process on an X
// server of its own, against the resource tables they come from.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "link/LinkSettings.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ResourceTexts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbDisplay.h"
#include "utility/app/CtpushDlg.h"

// Generated from resources/tpush.xrc.
void InitXmlResource();

namespace zeph::test {
namespace {

// Delivers the toolkit's events until the condition holds or the time is up, and returns whether
// it held. The condition is tested first, so one that already holds returns true without yielding,
// and it must be cheap because it is asked again about every 5 ms.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    // The argument true turns a Yield inside another Yield into a no-op instead of an error.
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Real X input, with the toolkit's events delivered meanwhile.
bool Xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {FindProgram("xdotool")};
  command.insert(command.end(), arguments.begin(), arguments.end());
  ChildProcess xdotool({command, {}, "", "", ""});
  // Blocking in Wait here could hang the test: with --sync xdotool waits for a window that this
  // same process has to map and activate, which needs its events handled.
  const bool ended = PumpUntil([&xdotool] { return !xdotool.Running(); }, 10000);
  return ended && xdotool.Wait(std::chrono::milliseconds(100)) == 0;
}

// Looks at each modal dialog opened while it lives and closes it.
class DialogCheck final : public wxModalDialogHook {
 public:
  explicit DialogCheck(const char* resourceName) : resourceName_(resourceName) { Register(); }
  ~DialogCheck() override { Unregister(); }
  int seen = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    ++seen;
    CheckDialog(*dialog, resourceName_);
    // Any value other than wxID_NONE keeps the dialog from being shown and becomes ShowModal's
    // result, so no nested modal loop waits for a user.
    return wxID_CANCEL;
  }
  void Exit(wxDialog* /*dialog*/) override {}

 private:
  const char* resourceName_;
};

TEST(TpushWindows, WriteDialogAndAboutBoxShowTheirResourceTextsWhole) {
  CtpushDlg dialog(LinkSettings{});
  dialog.Show();
  ASSERT_TRUE(PumpUntil([&dialog] { return dialog.IsShownOnScreen(); }));
  CheckDialog(dialog, "102");

  // F1 on the write dialog opens the About box.
  DialogCheck about("100");
  ASSERT_TRUE(Xdotool({"search", "--sync", "--onlyvisible", "--name",
                       "^Write template data into keyboard$", "windowactivate", "--sync"}));
  ASSERT_TRUE(PumpUntil([&dialog] { return dialog.IsActive(); }));
  ASSERT_TRUE(Xdotool({"key", "F1"}));
  // The result is not tested here, since a timeout leaves seen at 0 and fails the next check.
  PumpUntil([&about] { return about.seen > 0; });
  EXPECT_EQ(about.seen, 1);
  dialog.Destroy();
}

}  // namespace
}  // namespace zeph::test

class TestApp : public wxApp {
 public:
  bool OnInit() override {
    wxXmlResource::Get()->InitAllHandlers();
    InitXmlResource();
    return true;
  }
};

wxIMPLEMENT_APP_NO_MAIN(TestApp);

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs neither an X server nor the toolkit, so it is answered before either
  // is started.
  if (testing::GTEST_FLAG(list_tests))
    return RUN_ALL_TESTS();
  const zeph::test::TempFolder folder;
  const zeph::test::XvfbDisplay display(folder.Path().string());
  if (!display.Ready()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  display.UseInThisProcess();
  // wxEntryStart creates the TestApp but does not call its OnInit, and without that no dialog
  // resource would be loaded.
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "wx did not start\n");
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
