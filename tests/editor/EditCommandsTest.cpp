// The commands that ask for a value before they change the key, and the two
// information windows of the Help menu.
#include <wx/stattext.h>

#include "editor/dialogs/wx/CDelayTime.h"
#include "editor/dialogs/wx/CInputASCIICode.h"
#include "editor/dialogs/wx/CInputSCanCode.h"
#include "editor/dialogs/wx/CKeyWordTable.h"
#include "editor/dialogs/wx/CShiftLevel.h"
#include "editor/view/ViewCommands.h"
#include "tests/editor/EditorHarness.h"

namespace zeph::test {
namespace {

// Puts the selected key back between the steps of one test. The flag is reset last, because
// clearing a key that holds text marks the document as modified.
void StartOver() {
  RunCommand(ToWxId(cmd::kClearCurrentKey));
  RunCommand(ToWxId(cmd::kSetAsciiMode));
  Doc().Modify(false);
}

TEST_F(EditorTest, InputDialogsHandTheirValueToTheSelectedKey) {
  // OK without touching the dialog takes the value it offers, so the word shows the default delay
  // of 1.
  wxTEST_DIALOG(RunCommand(ToWxId(cmd::kInsertDelayTime)), Expect<CDelayTime>(wxID_OK));
  EXPECT_EQ(SelectedText(), "[Delay1]");
  EXPECT_TRUE(Doc().IsModified());

  StartOver();
  wxTEST_DIALOG(RunCommand(ToWxId(cmd::kEnterShiftLevel)), Expect<CShiftLevel>(wxID_OK));
  EXPECT_EQ(SelectedText(), "[ShiftLevel1]");

  StartOver();
  wxTEST_DIALOG(RunCommand(ToWxId(cmd::kEnterAsciiCode)),
                Expect<CInputASCIICode>(wxID_OK, [](CInputASCIICode& dialog) {
                  EXPECT_EQ(dialog.Code(), 32);  // offered first
                  // 65 is the ASCII code of "A", and the key receives the character itself, not a
                  // bracketed word.
                  dialog.SetCode(65);
                }));
  EXPECT_EQ(SelectedText(), "A");

  StartOver();
  // StartOver has just set ASCII mode, so scan code mode is chosen again before the scan code
  // dialog is opened.
  RunCommand(ToWxId(cmd::kSetScanCodeMode));
  wxTEST_DIALOG(RunCommand(ToWxId(cmd::kSelectScanCode)),
                Expect<CInputSCanCode>(wxID_OK, [](CInputSCanCode& dialog) {
                  // The offered word is checked before it is replaced. "[F3]" differs from it, so
                  // the key's text proves that the dialog's value was taken and not the default.
                  EXPECT_EQ(dialog.Word(), "[F6]");
                  dialog.SetWord("[F3]");
                }));
  EXPECT_EQ(SelectedText(), "[F3]");
}

TEST_F(EditorTest, CancelledInputDialogsChangeNothing) {
  wxTEST_DIALOG(RunCommand(ToWxId(cmd::kInsertDelayTime)), Expect<CDelayTime>(wxID_CANCEL));
  wxTEST_DIALOG(RunCommand(ToWxId(cmd::kEnterShiftLevel)), Expect<CShiftLevel>(wxID_CANCEL));
  wxTEST_DIALOG(RunCommand(ToWxId(cmd::kEnterAsciiCode)), Expect<CInputASCIICode>(wxID_CANCEL));
  // Changing the mode is no edit: the document must still be unmodified at the end, although this
  // command did run.
  RunCommand(ToWxId(cmd::kSetScanCodeMode));
  wxTEST_DIALOG(RunCommand(ToWxId(cmd::kSelectScanCode)), Expect<CInputSCanCode>(wxID_CANCEL));
  EXPECT_EQ(SelectedText(), "");
  EXPECT_FALSE(Doc().IsModified());
}

// Looks at the window's direct children and wants the whole label to match. A text inside a nested
// panel is not found, so regrouping the about box would break the test that uses this.
bool HasText(wxWindow& window, const wxString& text) {
  for (wxWindow* child : window.GetChildren()) {
    if (auto* label = dynamic_cast<wxStaticText*>(child); label && label->GetLabel() == text)
      return true;
  }
  return false;
}

TEST_F(EditorTest, HelpMenuShowsTheAboutBoxAndTheKeyWordTable) {
  wxTEST_DIALOG(RunCommand(wxID_ABOUT), Expect<wxDialog>(wxID_OK, [](wxDialog& about) {
                  EXPECT_EQ(about.GetTitle(), "About ZEPH");
                  EXPECT_TRUE(HasText(about, "Keyboard Editor Version 1.2.0.3"));
                  EXPECT_EQ(about.FindWindow(wxID_OK)->GetLabel(), "OK");
                }));
  // The table is only looked up, so it is closed with Cancel. The test fails if the command opens
  // a dialog of another class or none at all.
  wxTEST_DIALOG(RunCommand(ToWxId(shellcmd::kKeyWordList)), Expect<CKeyWordTable>(wxID_CANCEL));
}

}  // namespace
}  // namespace zeph::test
