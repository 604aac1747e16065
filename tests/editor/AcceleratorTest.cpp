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
  source.SetKeyText(static_cast<std::size_t>(key), "abc");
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
      // Copy, cut and paste with an empty key and nothing on the clipboard;
      // the keys of F6 and Shift+F6, commands without a handler.
      {"ctrl+c", ""},
      {"ctrl+Insert", ""},
      {"ctrl+v", ""},
      {"shift+Insert", ""},
      {"ctrl+x", ""},
      {"shift+Delete", ""},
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

// Ctrl+Z and Alt+Backspace undo, Ctrl+Y redoes; none of them is typed, and
// the Key Edit menu's items name the step.
TEST_F(EditorTest, UndoAndRedoKeysActAndNeverReachTheKey) {
  PressKeys({"a", "b"});
  ASSERT_EQ(SelectedText(), "ab");
  const auto label = [](int id) {
    wxUpdateUIEvent event(id);
    event.SetEventObject(&Frame());
    Frame().ProcessWindowEvent(event);
    return event.GetText();
  };
  EXPECT_EQ(label(wxID_UNDO), "&Undo Typing\tCtrl+Z");
  EXPECT_EQ(label(wxID_REDO), "&Redo\tCtrl+Y");
  const struct {
    const char* keys;
    const char* text;
  } steps[] = {{"ctrl+z", ""}, {"ctrl+y", "ab"}, {"alt+BackSpace", ""}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.keys);
    PressKeys({step.keys});
    EXPECT_EQ(SelectedText(), step.text);
  }
  EXPECT_FALSE(Doc().IsModified()) << "undone back to the new template";
  EXPECT_EQ(label(wxID_REDO), "&Redo Typing\tCtrl+Y");
}

}  // namespace
}  // namespace zeph::test
