// The frame's accelerator table: its keys act before the view, every other
// key reaches the key being programmed.
#include <wx/filedlg.h>

#include "editor/view/ViewCommands.h"
#include "tests/editor/EditorHarness.h"
#include "tests/support/TempFolder.h"

namespace zeph::test {
namespace {

TEST_F(EditorTest, CtrlOOpensTheLoadDialogAndLoadsTheChosenTemplate) {
  TempFolder folder;
  TemplateDocument source(2013, "");
  source.ResetTemplate();
  const int key = Template().Layout().keyNumber[5];
  source.Texts()[static_cast<std::size_t>(key)] = "abc";
  RecordingSink ignored;
  ASSERT_EQ(source.Save(folder / "shop.tpl", ignored), DocumentStatus::Ok);

  // The Ctrl key reaches the view and marks the template modified, so the
  // framework asks about the changes before the file is chosen.
  wxString question;
  wxTEST_DIALOG(PressKeys({"ctrl+o"}), ExpectQuestion(wxID_NO, &question),
                ExpectFile(folder / "shop.tpl"));

  EXPECT_EQ(question, "Save changes to Untitled?");
  EXPECT_EQ(Template().Texts()[static_cast<std::size_t>(key)], "abc");
  EXPECT_EQ(Caption(), "shop.tpl - Orvanta  Programmable Keyboard");
  EXPECT_FALSE(Doc().IsModified());
}

TEST_F(EditorTest, CtrlSOnANewTemplateAsksForItsName) {
  wxTEST_DIALOG(PressKeys({"ctrl+s"}), ExpectFile(wxString(), wxID_CANCEL));
  EXPECT_EQ(Caption(), "Untitled - Orvanta  Programmable Keyboard");
}

struct KeyCase {
  const char* keys;
  const char* typed;  // what reaches the selected key's text
};

TEST_F(EditorTest, AcceleratorKeysNeverReachTheKeyAndMenuLabelsAreNoAccelerators) {
  const KeyCase cases[] = {
      // Shortcut texts of the menu, but no accelerators: typed as letters.
      {"ctrl+l", "l"},
      {"ctrl+d", "d"},
      {"ctrl+i", "i"},
      {"ctrl+e", "e"},
      // Accelerators of commands without a handler: taken, nothing happens.
      {"ctrl+c", ""},
      {"ctrl+Insert", ""},
      {"ctrl+v", ""},
      {"shift+Insert", ""},
      {"ctrl+x", ""},
      {"shift+Delete", ""},
      {"ctrl+z", ""},
      {"alt+BackSpace", ""},
      {"F6", ""},
      {"shift+F6", ""},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.keys);
    RunCommand(ToWxId(cmd::kClearCurrentKey));
    PressKeys({c.keys});
    EXPECT_EQ(SelectedText(), c.typed);
    EXPECT_EQ(View().Editor().Fields().selectedPosition, 0);
  }
}

}  // namespace
}  // namespace zeph::test
