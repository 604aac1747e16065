/*
 * Checks how a key gets selected, by mouse, by arrow keys or by call, and what goes with the
 * selection. A key whose text has a wrong word holds the selection: a click then reports through
 * the host, an arrow through a flag in the view's fields. A successful move puts the caret at the
 * start, derives the entry mode from the new key's text and ends the decimal display. The last
 * tests cover the key that is mirrored on one model and the state shown for a key.
 */
#include <gtest/gtest.h>

#include <string>

#include "ViewFixture.h"
#include "editor/view/KeyState.h"

namespace zeph::test {
namespace {

using SelectionTest = ViewFixture;

TEST_F(SelectionTest, StartsAtPositionZeroWithEveryKeyInAsciiMode) {
  EXPECT_EQ(F().selectedPosition, 0);
  EXPECT_EQ(F().selectedKey, doc.Layout().keyNumber[0]);
  for (bool ascii : F().asciiMode) {
    ASSERT_TRUE(ascii);
  }
}

TEST_F(SelectionTest, ClickOnAKeySelectsItWithTheCaretAtTheStart) {
  SetSelected("abc");
  Press(kEnd);
  const int target = 10;
  host.invalidated.clear();
  ClickPosition(target);
  EXPECT_EQ(F().selectedPosition, target);
  EXPECT_EQ(F().selectedKey, doc.Layout().keyNumber[target]);
  EXPECT_EQ(F().caretIndex, 0);
  EXPECT_EQ(F().caretColumn, 0);
  // The whole change takes a single redraw request, for the client area.
  EXPECT_EQ(host.invalidated, std::vector<ViewArea>{ViewArea::Client});
  EXPECT_TRUE(doc.Modified());  // the End key only; a click is no edit
}

TEST_F(SelectionTest, ClickBetweenKeysDoesNothing) {
  const int x = 31;
  const int y = 21;
  // Guards the chosen point: should the layout ever put a key there, the test stops here instead
  // of failing for a misleading reason.
  ASSERT_EQ(HitTest(doc.Layout(), x, y), -1);
  view.OnLButtonDown(x, y);
  EXPECT_EQ(F().selectedPosition, 0);
  EXPECT_TRUE(host.invalidated.empty());
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(SelectionTest, AKeyWithAWrongWordCannotBeLeft) {
  SetSelected("ab[Nope]");
  const int key = F().selectedKey;
  ClickPosition(10);
  EXPECT_EQ(host.messages, std::vector<std::string>{"Wrong function word or scan code word!!"});
  EXPECT_EQ(F().selectedKey, key);
  for (Key arrow : {kUp, kDown}) {
    Press(arrow);
    EXPECT_TRUE(F().showWrongWord);
    EXPECT_EQ(F().selectedPosition, 0);
  }
  // Left and Right need Shift to change the key, so the sideways move is tried with Shift held.
  Press(kLeftShift);
  Press(kRight);
  EXPECT_TRUE(F().showWrongWord);
  EXPECT_EQ(F().selectedPosition, 0);
  EXPECT_EQ(Selected(), "ab[Nope]");
  // Still the one message of the click: the blocked arrows set the flag and bother the host with
  // nothing.
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(SelectionTest, TextsOfEitherModeCanBeLeftWhateverTheEntryMode) {
  // The key is in ASCII mode in these rounds, yet scan words such as "[F1][A]" pass too, as do
  // brackets written as escapes.
  for (const char* text : {"", "abc[CR]", "[F1][A]", "[Separator]", "[[x]]"}) {
    view.ResetSelection();
    SetSelected(text);
    Press(kDown);
    EXPECT_NE(F().selectedPosition, 0) << text;
    EXPECT_FALSE(F().showWrongWord) << text;
  }
}

TEST_F(SelectionTest, ArrowsFollowTheNavigationTables) {
  Press(kDown);
  EXPECT_EQ(F().selectedPosition, 15);
  Press(kUp);
  EXPECT_EQ(F().selectedPosition, 0);
  // Left and Right move the caret unless Shift is held.
  Press(kRight);
  EXPECT_EQ(F().selectedPosition, 0);
  view.SelectPosition(27);
  Press(kLeftShift);
  Press(kRight);
  EXPECT_EQ(F().selectedPosition, 65);  // past the Enter key's upper arm
  Press(kLeft);
  EXPECT_EQ(F().selectedPosition, 27);
  Release(kLeftShift, kLeftShiftUp);
  // With Shift released, Left works on the caret again and the position stays at 27.
  Press(kLeft);
  EXPECT_EQ(F().selectedPosition, 27);
  view.SelectPosition(13);
  Press(kDown);
  EXPECT_EQ(F().selectedPosition, 41);
  EXPECT_EQ(F().selectedKey, doc.Layout().keyNumber[41]);
}

TEST_F(SelectionTest, EntryModeIsDerivedFromTheTextOnSelection) {
  // The mode chosen for an empty key is not kept. After leaving and coming back, the empty text is
  // read as ASCII again.
  view.SetScanCodeMode();  // an empty key
  const int position = F().selectedPosition;
  Press(kDown);
  Press(kUp);
  EXPECT_EQ(F().selectedPosition, position);
  EXPECT_TRUE(F().asciiMode[static_cast<std::size_t>(F().selectedKey)]);
  EXPECT_STREQ(view.EntryModeText(), "ASCII Mode");
  SelectWithText(20, "[F1]");
  EXPECT_FALSE(F().asciiMode[static_cast<std::size_t>(F().selectedKey)]);
  EXPECT_STREQ(view.EntryModeText(), "ScanCode Mode");
  EXPECT_STREQ(view.UsageHint(),
               "Use Mouse or <Shift> + <Arrow> to Select Key. Use <ESC> then <Func Key> to Input "
               "Function Key Code.");
  // When both modes accept the text, ASCII wins, and the usage hint loses its part about Esc.
  SelectWithText(21, "[Separator]");  // valid in both modes: ASCII
  EXPECT_TRUE(F().asciiMode[static_cast<std::size_t>(F().selectedKey)]);
  EXPECT_STREQ(view.UsageHint(), "Use Mouse or <Shift> + <Arrow> to Select Key.  ");
  view.SwitchAsciiDisplayMode();
  EXPECT_STREQ(view.EntryModeText(), "ASCII Decimal Mode");
}

TEST_F(SelectionTest, DecimalDisplayEndsWithAnotherKeyOnly) {
  SetSelected("ab");
  view.SwitchAsciiDisplayMode();
  Press(kRight);
  // A click on the key already selected keeps the decimal display but puts the caret back at the
  // start.
  ClickPosition(0);
  EXPECT_TRUE(F().decimalDisplay);
  EXPECT_EQ(F().displayIndex, 0);
  EXPECT_EQ(F().caretIndex, 0);
  ClickPosition(10);
  EXPECT_FALSE(F().decimalDisplay);
  view.SwitchAsciiDisplayMode();
  Press(kDown);
  EXPECT_FALSE(F().decimalDisplay);
}

TEST_F(SelectionTest, EscPrefixSurvivesAMouseSelection) {
  Press(kEsc);
  // A selection by mouse leaves the pending prefix alone, so F1 inserts its word into the newly
  // selected key.
  ClickPosition(10);
  Press(kF1);
  EXPECT_EQ(Selected(), "[F1]");
}

TEST_F(SelectionTest, ResetSelectionReturnsToTheStart) {
  // Position, caret, Shift and prefix are all moved off their starting values first, so the checks
  // below cannot pass by chance.
  view.SelectPosition(30);
  SetSelected("abc");
  Press(kEnd);
  Press(kLeftShift);
  Press(kEsc);
  view.ResetSelection();
  EXPECT_EQ(F().selectedPosition, 0);
  EXPECT_EQ(F().selectedKey, doc.Layout().keyNumber[0]);
  EXPECT_EQ(F().caretIndex, 0);
  EXPECT_EQ(F().caretColumn, 0);
  EXPECT_FALSE(F().shiftHeld);
  EXPECT_FALSE(F().escPending);
}

// A model and the position that a click on its position 28 should end up at.
struct ArmCase {
  int typeCode;
  int expected;  // the position a click on position 28 selects
};

TEST(EnterKeyArm, ClickSelectsTheEnterKeyOnPcStyleLayouts) {
  const ArmCase cases[] = {{kPx0480, 41}, {kPx0410, 41}, {kPx0420, 41},
                           {2020, 41},    {kMt0250, 28}, {kMt0230, 28}};
  for (const ArmCase& c : cases) {
    TemplateDocument doc(c.typeCode, "/work-dir");
    doc.ResetTemplate();
    RecordingHost host;
    EditorView view(doc, host);
    const KeyRect& arm = doc.Layout().rect[28];
    // Aims at the middle of the rectangle's width, 3 below its top edge. On the first four models
    // the click lands on 41, on the last two it stays at 28.
    view.OnLButtonDown(arm.left + arm.width / 2, arm.top + 3);
    EXPECT_EQ(view.Fields().selectedPosition, c.expected) << c.typeCode;
    EXPECT_EQ(view.Fields().selectedKey, doc.Layout().keyNumber[c.expected]) << c.typeCode;
  }
}

// PX0480's KeyLock key (160) and key 121 are one key.
TEST_F(SelectionTest, DeletionsOnTheKeyLockKeyReachItsMirror) {
  SelectWithText(PositionOf(kKeyLockKey), "xyz");
  // A text unlike the key's own, so that a copy to the mirror can be told from an untouched one.
  // Backspace then turns "xyz" into "xy" and replaces "old" with it.
  doc.SetKeyText(kMirrorKey, "old");
  Press(kEnd);
  Press(kBackspace);
  EXPECT_EQ(doc.Texts()[kMirrorKey], "xy");
  Press(kHome);
  Press(kDelete);
  EXPECT_EQ(doc.Texts()[kMirrorKey], "y");
  Press(kDelete);
  EXPECT_EQ(doc.Texts()[kMirrorKey], "");
  // Typing reaches the mirror only when the image is built.
  Press(kLetterA);
  EXPECT_EQ(doc.Texts()[kMirrorKey], "");
}

// The same fixture on another model, for rules that depend on the model.
class OtherModelTest : public ViewFixture {
 protected:
  OtherModelTest() : ViewFixture(kPx0410) {}
};

TEST_F(OtherModelTest, OnlyPx0480HasAMirrorKey) {
  SelectWithText(PositionOf(kKeyLockKey), "xyz");
  doc.SetKeyText(kMirrorKey, "old");
  Press(kEnd);
  // The same deletion that overwrote the mirror in the test above leaves "old" in place here.
  Press(kBackspace);
  EXPECT_EQ(doc.Texts()[kMirrorKey], "old");
}

TEST_F(SelectionTest, KeyStateFollowsTheFlags) {
  const int k = F().selectedKey;
  SetSelected("abc");
  EXPECT_EQ(KeyStateOf(doc, k), KeyState::Defined);
  Press(kLetterA);
  EXPECT_EQ(KeyStateOf(doc, k), KeyState::Modified);
  view.ClearCurrentKey();
  EXPECT_EQ(KeyStateOf(doc, k), KeyState::Blank);  // the document keeps the flags at once
  // The key at position 1 has had no input: it is empty and defined at once, which shows the order
  // in which the state is decided.
  const int untouched = doc.Layout().keyNumber[1];
  ASSERT_TRUE(doc.Defined()[static_cast<std::size_t>(untouched)]);
  EXPECT_EQ(KeyStateOf(doc, untouched), KeyState::Blank);  // blank wins over defined
  const struct {
    KeyState state;
    Rgb colour;
  } colours[] = {{KeyState::Blank, {0, 0, 0}},
                 {KeyState::Defined, {0, 0, 255}},
                 {KeyState::Modified, {30, 150, 0}}};
  for (const auto& c : colours) {
    // Comparing the channels one by one lets a failure tell which of them is off.
    const Rgb rgb = LegendColour(c.state);
    EXPECT_EQ(rgb.red, c.colour.red);
    EXPECT_EQ(rgb.green, c.colour.green);
    EXPECT_EQ(rgb.blue, c.colour.blue);
  }
}

}  // namespace
}  // namespace zeph::test
