// The editor's GUI tests: the real CZEPHApp in this process, on an X server
// of its own, with its message boxes recorded instead of shown.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/modalhook.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "editor/shell/CZEPHApp.h"
#include "editor/shell/SingleDocManager.h"
#include "tests/editor/EditorHome.h"

namespace {

// An assertion of the toolkit is a failure of the test that caused it, not a
// dialog that waits for somebody.
void FailOnAssert(const wxString& file, int line, const wxString& function,
                  const wxString& condition, const wxString& message) {
  ADD_FAILURE_AT(file.utf8_str(), line)
      << function << ": " << condition << " " << message.utf8_string();
}

// A modal dialog no test expected would wait for ever: it fails the test and
// is cancelled at once.
class UnexpectedDialogs final : public wxModalDialogHook {
 public:
  UnexpectedDialogs() { Register(); }
  ~UnexpectedDialogs() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override {
    ADD_FAILURE() << "an unexpected dialog was shown: " << dialog->GetTitle().utf8_string();
    return wxID_CANCEL;
  }
  void Exit(wxDialog* /*dialog*/) override {}
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests))
    return RUN_ALL_TESTS();

  // No port driver answers here, and the USB lookup finds no keyboard.
  zeph::test::EditorHome home;
  if (!home.Ready()) {
    std::fprintf(stderr, "no X server could be started\n");
    return 1;
  }
  wxSetAssertHandler(FailOnAssert);
  if (!zeph::test::StartEditorInProcess(argv[0])) {
    std::fprintf(stderr, "the editor did not start\n");
    return 1;
  }
  int result = 0;
  {
    UnexpectedDialogs unexpected;
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    result = RUN_ALL_TESTS();
    // Closing without a question.
    if (wxWindow* frame = wxTheApp->GetTopWindow()) {
      wxGetApp().DocManager().CloseDocuments(true);
      frame->Destroy();
    }
    wxTheApp->ProcessPendingEvents();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
