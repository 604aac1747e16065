/*
 * Runs the view's edit commands on a document and checks both when they are enabled and what they
 * do. CommandEnabled answers from the selected key's mode and text, from the link flags or from
 * the model, and gives no value for a command that is not the view's. The commands themselves
 * change the selected key's text, the caret, the entry mode and the document's flags, and ask the
 * host to redraw. Tests that look at redraws or the modified flag reset both just before the
 * command, since the setup leaves traces of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "ViewFixture.h"
#include "editor/view/KeyState.h"

namespace zeph::test {
namespace {

using CommandTest = ViewFixture;

// The order must match the expected array in the test below, which casts its loop index to this
// type.
enum class KeySetup { EmptyAscii, TextAscii, EmptyScan, TextScan };

// One command and whether it is enabled in the four setups, in the order of KeySetup.
struct RuleCase {
  int command;
  bool emptyAscii;
  bool textAscii;
  bool emptyScan;
  bool textScan;
};

TEST_F(CommandTest, KeyEditUpdateRulesFollowTheSelectedKey) {
  const RuleCase cases[] = {
      {cmd::kClearCurrentKey, false, true, false, true},
      {cmd::kSetAsciiMode, false, false, true, true},
      {cmd::kSetScanCodeMode, true, true, false, false},
      {cmd::kInsertCapsCode, true, true, false, false},
      {cmd::kInsertDelayTime, true, true, true, true},
      {cmd::kEnterLevelSeparator, true, true, true, true},
      {cmd::kEnterShiftLevel, true, false, false, false},
      {cmd::kEnterAsciiCode, true, true, false, false},
      {cmd::kSwitchAsciiDisplay, true, true, false, false},
      {cmd::kSelectScanCode, false, false, true, true},
  };
  LinkFlags keyboard;
  keyboard.keyboardFound = true;
  // The first three calls bring the key back to an empty ASCII one, whatever the previous round
  // left. The mode is set before the text because a mode change empties a text of the other mode:
  // an "[A]" put in first would be gone.
  auto setUp = [&](KeySetup setup) {
    view.ResetSelection();
    SetSelected("");
    view.SelectPosition(0);
    if (setup == KeySetup::EmptyScan || setup == KeySetup::TextScan)
      view.SetScanCodeMode();
    if (setup == KeySetup::TextAscii)
      SetSelected("a");
    if (setup == KeySetup::TextScan)
      SetSelected("[A]");
  };
  for (const RuleCase& c : cases) {
    const bool expected[] = {c.emptyAscii, c.textAscii, c.emptyScan, c.textScan};
    for (int s = 0; s < 4; ++s) {
      setUp(static_cast<KeySetup>(s));
      EXPECT_EQ(view.CommandEnabled(c.command, keyboard), std::optional<bool>(expected[s]))
          << c.command << " setup " << s;
    }
  }
}

// With a keyboard found, the table above has this command disabled for a key already in ScanCode
// mode. With default link flags it stays enabled for the same key.
TEST_F(CommandTest, ScanCodeModeStaysChoosableWithoutAKeyboard) {
  view.SetScanCodeMode();
  EXPECT_EQ(view.CommandEnabled(cmd::kSetScanCodeMode, LinkFlags{}), std::optional<bool>(true));
  SetSelected("[A]");
  view.SetScanCodeMode();
  EXPECT_EQ(Selected(), "[A]");  // same mode again keeps the text
}

TEST_F(CommandTest, OtherUpdateRulesOfTheView) {
  // The two flags are set opposite to each other and then swapped, so a rule that reads the wrong
  // one shows up.
  LinkFlags link;
  link.readEnabled = false;
  link.writeEnabled = true;
  EXPECT_EQ(view.CommandEnabled(cmd::kReadFromKb, link), std::optional<bool>(false));
  EXPECT_EQ(view.CommandEnabled(cmd::kWriteIntoKb, link), std::optional<bool>(true));
  link.readEnabled = true;
  link.writeEnabled = false;
  EXPECT_EQ(view.CommandEnabled(cmd::kReadFromKb, link), std::optional<bool>(true));
  EXPECT_EQ(view.CommandEnabled(cmd::kWriteIntoKb, link), std::optional<bool>(false));
  EXPECT_EQ(view.CommandEnabled(cmd::kConfigKbProperties, link), std::optional<bool>(true));
  EXPECT_EQ(view.CommandEnabled(cmd::kKeyboardOutput, link), std::optional<bool>(true));
  EXPECT_EQ(view.CommandEnabled(cmd::kConfigMrProperties, link), std::optional<bool>(true));
  EXPECT_EQ(view.CommandEnabled(32803, link), std::nullopt);  // the frame's command

  // Naming std::pair in the first element is enough to fix the type of the whole list.
  for (const auto& [typeCode, cardReader] :
       {std::pair{kMt0250, true}, {kMt0240, false}, {kMt0260, false}, {2020, true}}) {
    TemplateDocument other(typeCode, "/work-dir");
    EditorView otherView(other, host);
    EXPECT_EQ(otherView.CommandEnabled(cmd::kConfigMrProperties, link),
              std::optional<bool>(cardReader))
        << typeCode;
  }
}

TEST_F(CommandTest, ClearCurrentKeyEmptiesTheKeyOnly) {
  view.SetScanCodeMode();
  SetSelected("[A][B]");
  Press(kEnd);
  // The End key has already marked the document and asked for a redraw, so both records start
  // afresh here.
  host = RecordingHost();
  doc.SetModified(false);
  view.ClearCurrentKey();
  EXPECT_EQ(Selected(), "");
  EXPECT_EQ(F().caretIndex, 0);
  EXPECT_EQ(F().caretColumn, 0);
  EXPECT_FALSE(F().asciiMode[static_cast<std::size_t>(F().selectedKey)]);
  // A cleared key counts as defined, unlike one changed by typing or by an inserted word. The
  // entry mode also survives the clear.
  EXPECT_TRUE(doc.Defined()[static_cast<std::size_t>(F().selectedKey)]);
  EXPECT_TRUE(doc.Modified());
  EXPECT_EQ(host.invalidated, std::vector<ViewArea>{ViewArea::KeyInfo});
}

TEST_F(CommandTest, ClearingTheKeyLockKeyEmptiesItsMirrorOnPx0480) {
  SelectWithText(PositionOf(kKeyLockKey), "abc");
  doc.SetKeyText(kMirrorKey, "abc");
  view.ClearCurrentKey();
  EXPECT_EQ(doc.Texts()[kMirrorKey], "");
}

// Otherwise the next build would copy the mirror's old text back into the key.
TEST_F(CommandTest, AModeChangeThatEmptiesTheKeyLockKeyEmptiesItsMirror) {
  SelectWithText(PositionOf(kKeyLockKey), "abc");
  doc.SetKeyText(kMirrorKey, "abc");
  // The key is in ASCII mode already, so nothing is emptied and the mirror keeps its text. The
  // switch to ScanCode mode then empties both keys.
  view.SetAsciiMode();
  EXPECT_EQ(doc.Texts()[kMirrorKey], "abc");
  view.SetScanCodeMode();
  EXPECT_EQ(doc.Texts()[kKeyLockKey], "");
  EXPECT_EQ(doc.Texts()[kMirrorKey], "");
}

TEST_F(CommandTest, ModeCommandsEmptyATextOfTheOtherMode) {
  SetSelected("abc");
  Press(kEnd);
  host = RecordingHost();
  doc.SetModified(false);
  view.SetScanCodeMode();
  EXPECT_EQ(Selected(), "");
  EXPECT_FALSE(F().asciiMode[static_cast<std::size_t>(F().selectedKey)]);
  EXPECT_EQ(F().caretIndex, 0);
  EXPECT_TRUE(doc.Modified());  // emptying the key is an edit of the template
  EXPECT_EQ(host.invalidated, std::vector<ViewArea>{ViewArea::Client});
  SetSelected("[A]");
  view.SetAsciiMode();
  EXPECT_EQ(Selected(), "");
  EXPECT_TRUE(F().asciiMode[static_cast<std::size_t>(F().selectedKey)]);
  SetSelected("ab");
  // Choosing ASCII mode from the decimal display keeps the text, as the mode is the same, but
  // returns to the plain display.
  view.SwitchAsciiDisplayMode();
  view.SetAsciiMode();
  EXPECT_EQ(Selected(), "ab");
  EXPECT_FALSE(F().decimalDisplay);
}

TEST_F(CommandTest, FunctionWordsGoInAtTheCaret) {
  SetSelected("ab");
  Press(kRight);
  view.InsertCapsCode();
  view.EnterLevelSeparator();
  view.InsertDelayTime(15);
  EXPECT_EQ(Selected(), "a[Caps][Separator][Delay15]b");
  // The caret ends behind the three words: 1 for "a", 6 for "[Caps]", 11 for "[Separator]" and 9
  // for "[Delay15]" make 27.
  EXPECT_EQ(F().caretIndex, 27);
  EXPECT_TRUE(doc.Modified());
  EXPECT_FALSE(doc.Defined()[static_cast<std::size_t>(F().selectedKey)]);
  EXPECT_TRUE(IsAsciiKeyText(Selected()));

  view.ClearCurrentKey();
  // The key is cleared first because this word is meant for an empty ASCII key, as the rules table
  // shows. Its 13 characters count as 4 bytes of the key's space.
  view.EnterShiftLevel(3);
  EXPECT_EQ(Selected(), "[ShiftLevel3]");
  EXPECT_EQ(KeyByteCount(Selected()), 4);
}

TEST_F(CommandTest, FunctionWordsInDecimalDisplayPutTheCaretAtTheStart) {
  SetSelected("ab");
  view.SwitchAsciiDisplayMode();
  Press(kRight);
  view.InsertDelayTime(5);
  EXPECT_EQ(Selected(), "a[Delay5]b");
  EXPECT_EQ(F().caretIndex, 0);
  EXPECT_EQ(F().displayIndex, 0);
  EXPECT_EQ(view.ContentLine(), "[97][Delay5][98]");
}

// With no byte left nothing goes in, yet the key and the document count as
// edited.
TEST_F(CommandTest, InsertingWithoutSpaceOnlyMarksTheEdit) {
  SetSelected("ab");
  LeaveSpace(0);
  host = RecordingHost();
  doc.SetModified(false);
  view.InsertCapsCode();
  view.SelectScanCode("[F6]");
  // The result tells whether the code is acceptable, not whether it went in: it is true here
  // although the text stays "ab".
  EXPECT_TRUE(view.EnterAsciiCode(65));
  EXPECT_EQ(Selected(), "ab");
  EXPECT_TRUE(doc.Modified());
  EXPECT_EQ(KeyStateOf(doc, F().selectedKey), KeyState::Modified);
}

TEST_F(CommandTest, EnterAsciiCodeInsertsOneCharacter) {
  SetSelected("bc");
  Press(kRight);
  EXPECT_TRUE(view.EnterAsciiCode(65));
  EXPECT_TRUE(view.EnterAsciiCode(7));
  // The literal is split because "c" is a hex digit and would otherwise be read as part of the
  // \x07 escape.
  EXPECT_EQ(Selected(),
            "bA\x07"
            "c");
  EXPECT_EQ(F().caretIndex, 3);
  // 0 and 256 lie just outside the accepted range, and a refused code leaves the text as it was.
  EXPECT_FALSE(view.EnterAsciiCode(0));
  EXPECT_FALSE(view.EnterAsciiCode(256));
  EXPECT_EQ(Selected(),
            "bA\x07"
            "c");
  EXPECT_TRUE(doc.Modified());  // Right and the two codes
}

TEST_F(CommandTest, EnterAsciiCodeInDecimalDisplayLeavesTheCaretBeforeTheNewGroup) {
  SetSelected("b[CR]c");
  view.SwitchAsciiDisplayMode();
  Press(kRight, 2);
  // In decimal display caretIndex counts groups while displayIndex counts characters: behind
  // "[98][CR]" they are 2 and 8.
  ASSERT_EQ(F().displayIndex, 8);
  EXPECT_TRUE(view.EnterAsciiCode(65));
  EXPECT_EQ(Selected(), "b[CR]Ac");
  EXPECT_EQ(F().caretIndex, 2);
  EXPECT_EQ(F().displayIndex, 8);
  EXPECT_EQ(view.ContentLine(), "[98][CR][65][99]");
  // A bracket goes in as its escape, so the text stays ASCII-mode text.
  EXPECT_TRUE(view.EnterAsciiCode('['));
  EXPECT_EQ(Selected(), "b[CR][[Ac");
  EXPECT_EQ(view.ContentLine(), "[98][CR][91][65][99]");
  // The caret still stands before the group just inserted, so Delete removes that bracket, both
  // characters of its escape at once.
  Press(kDelete);
  EXPECT_EQ(Selected(), "b[CR]Ac");
}

TEST_F(CommandTest, SwitchAsciiDisplayMode) {
  // "[F1]" is no ASCII-mode word, so the switch is refused with a message.
  SetSelected("a[F1]");
  view.SwitchAsciiDisplayMode();
  EXPECT_EQ(host.messages, std::vector<std::string>{"Wrong ASCII or function word!!"});
  EXPECT_FALSE(F().decimalDisplay);

  SetSelected("ab");
  Press(kEnd);
  view.SwitchAsciiDisplayMode();
  EXPECT_TRUE(F().decimalDisplay);
  EXPECT_EQ(F().caretIndex, 0);
  Press(kRight);
  view.SwitchAsciiDisplayMode();
  EXPECT_FALSE(F().decimalDisplay);
  EXPECT_EQ(F().caretIndex, 0);
  EXPECT_EQ(F().displayIndex, 0);

  // A ScanCode key whose text also passes the ASCII check: no decimal display.
  view.SetScanCodeMode();
  // The refusal is silent this time: the message count below is still the one from "a[F1]".
  SetSelected("[Separator]");
  view.SwitchAsciiDisplayMode();
  EXPECT_FALSE(F().decimalDisplay);
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(CommandTest, SelectScanCodeInsertsTheChosenWord) {
  view.SetScanCodeMode();
  view.SelectScanCode("[F6]");
  view.SelectScanCode("[PageUp]");
  Press(kHome);
  view.SelectScanCode("[Mute]");
  EXPECT_EQ(Selected(), "[Mute][F6][PageUp]");
  // The caret follows the word put in at the start, and "[Mute]" has 6 characters.
  EXPECT_EQ(F().caretIndex, 6);
}

}  // namespace
}  // namespace zeph::test
