/*
 * Feeds key presses and releases, given as a virtual-key code and flags, to the view and checks
 * what ends up in the selected key. Esc leaves a pending prefix that makes the next function key
 * insert its word instead of acting. Shift is remembered from its press to its release, whereas
 * the Caps Lock state comes with the press. Character keys are converted by the entry mode, and
 * the decimal display ignores them. Even a press that changes no text can mark the document
 * modified or take the prefix away.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "ViewFixture.h"

namespace zeph::test {
namespace {

using KeystrokeTest = ViewFixture;

// A key and the word it inserts after Esc.
struct EscRow {
  Key key;
  const char* word;
};

// Every row of the ESC table, by the flags the view dispatches on.
constexpr EscRow kEscRows[] = {
    {kEsc, "[ESC]"},
    {kBackspace, "[Backspace]"},
    {kTab, "[Tab]"},
    {{0x11, 0x1D}, "[Ctrl]"},
    {{0x11, 0x11D}, "[RightCtrl]"},
    {kLeftShift, "[Shift]"},
    {kRightShift, "[RightShift]"},
    {kCapsLock, "[CapsLock]"},
    {kF1, "[F1]"},
    {kF2, "[F2]"},
    {{0x72, 0x3D}, "[F3]"},
    {{0x73, 0x3E}, "[F4]"},
    {{0x74, 0x3F}, "[F5]"},
    {{0x76, 0x41}, "[F7]"},
    {{0x77, 0x42}, "[F8]"},
    {{0x78, 0x43}, "[F9]"},
    {{0x7A, 0x57}, "[F11]"},
    {{0x7B, 0x58}, "[F12]"},
    {{0x13, 0x45}, "[PauseBreak]"},
    {{0x91, 0x46}, "[ScrollLk]"},
    {{0x90, 0x145}, "[NumLock]"},
    {{0x2D, 0x152}, "[Insert]"},
    {kDelete, "[Delete]"},
    {kHome, "[Home]"},
    {kEnd, "[End]"},
    {{0x21, 0x149}, "[PageUp]"},
    {{0x22, 0x151}, "[PageDown]"},
    {kLeft, "[ArrowLeft]"},
    {kRight, "[ArrowRight]"},
    {kUp, "[ArrowUp]"},
    {kDown, "[ArrowDown]"},
    {{0x5B, 0x15B}, "[Win]"},
    {{0x5C, 0x15C}, "[RightWin]"},
    {{0x5D, 0x15D}, "[Menu]"},
};

TEST_F(KeystrokeTest, EveryEscRowInsertsItsWordAfterEsc) {
  const int position = F().selectedPosition;
  for (const EscRow& row : kEscRows) {
    // The reset also drops the prefix that the Esc row leaves pending. Without it the next row's
    // Esc would insert an "[ESC]" of its own.
    view.ResetSelection();
    SelectWithText(position, "ab");
    Press(kEnd);
    // Loading the same text again after the End key makes the Defined check below speak for Esc
    // and the row's key alone.
    Load(static_cast<std::size_t>(F().selectedKey),
         doc.Texts()[static_cast<std::size_t>(F().selectedKey)]);
    Press(kEsc);
    Press(row.key);
    EXPECT_EQ(Selected(), std::string("ab") + row.word) << row.word;
    EXPECT_EQ(F().caretIndex, static_cast<int>(Selected().size())) << row.word;
    EXPECT_EQ(F().selectedPosition, position) << row.word;
    EXPECT_FALSE(F().shiftHeld) << row.word;
    EXPECT_FALSE(doc.Defined()[static_cast<std::size_t>(F().selectedKey)]) << row.word;
    // Only Esc keeps the prefix.
    EXPECT_EQ(F().escPending, row.key.flags == kEsc.flags) << row.word;
  }
}

TEST_F(KeystrokeTest, KeysThatDoNothingWithoutEscStillMarkTheDocumentModified) {
  // Esc, Backspace, Delete, Shift, Home, End and the arrows are left out because they do act
  // without the prefix.
  const Key inert[] = {kTab,          {0x11, 0x1D},  {0x11, 0x11D}, kCapsLock,     kF1,
                       kF2,           {0x72, 0x3D},  {0x73, 0x3E},  {0x74, 0x3F},  {0x76, 0x41},
                       {0x77, 0x42},  {0x78, 0x43},  {0x7A, 0x57},  {0x7B, 0x58},  {0x13, 0x45},
                       {0x91, 0x46},  {0x90, 0x145}, {0x2D, 0x152}, {0x21, 0x149}, {0x22, 0x151},
                       {0x5B, 0x15B}, {0x5C, 0x15C}, {0x5D, 0x15D}};
  SetSelected("abc");
  Press(kLeft);
  doc.SetModified(false);
  // A copy, to compare with the view's fields after the presses.
  const ViewFields before = F();
  for (const Key& key : inert) {
    Press(key);
    EXPECT_EQ(Selected(), "abc") << std::hex << key.flags;
    EXPECT_EQ(F().caretIndex, before.caretIndex) << std::hex << key.flags;
    EXPECT_EQ(F().escPending, false) << std::hex << key.flags;
  }
  EXPECT_TRUE(doc.Modified());
  // The document is marked modified, yet the key stays defined because its text was not touched.
  EXPECT_TRUE(doc.Defined()[static_cast<std::size_t>(F().selectedKey)]);
  EXPECT_EQ(host.invalidated.back(), ViewArea::Client);
}

TEST_F(KeystrokeTest, EscTwiceInsertsEscAndKeepsThePrefix) {
  Press(kEsc);
  Press(kEsc);
  EXPECT_EQ(Selected(), "[ESC]");
  EXPECT_TRUE(F().escPending);
  // The second Esc both inserted its word and renewed the prefix, so F1 needs no third Esc.
  Press(kF1);
  EXPECT_EQ(Selected(), "[ESC][F1]");
  EXPECT_FALSE(F().escPending);
}

TEST_F(KeystrokeTest, EscWithLetterKeys) {
  view.SetScanCodeMode();
  // Without the prefix a function key inserts nothing, in ScanCode mode too.
  Press(kF2);
  EXPECT_EQ(Selected(), "");
  Press(kEsc);
  Press(kLetterE);
  Press(kEsc);
  Press(kLetterF);
  Press(kEsc);
  // E and F have special words after Esc. A gives the same "[A]" as without it, and uses up the
  // prefix.
  Press(kLetterA);
  EXPECT_EQ(Selected(), "[0E0][0F0][A]");
  EXPECT_FALSE(F().escPending);
  EXPECT_TRUE(IsScanKeyText(Selected()));
}

TEST_F(KeystrokeTest, AsciiModeShiftAndCapsLock) {
  Press(kLeftShift);
  EXPECT_TRUE(F().shiftHeld);
  Press(kDigit1);
  Press(kLetterA, /*capsLock=*/true);  // Shift and Caps Lock cancel out
  Release(kLeftShift, kLeftShiftUp);
  Press(kDigit1);
  Press(kLetterA, /*capsLock=*/true);
  Press(kRightShift);
  Press(kLetterA);
  Release(kRightShift, kRightShiftUp);
  Press(kLetterA);
  // In order: Shift+1, Shift+A with Caps Lock, 1, A with Caps Lock, right Shift+A, and A alone.
  // The two plain characters at 1 and the last "a" show that a release ends the Shift.
  EXPECT_EQ(Selected(), "!a1AAa");
}

TEST_F(KeystrokeTest, EnterAndSpaceInBothModes) {
  Press(kEnter);
  EXPECT_EQ(Selected(), "[CR]");
  EXPECT_EQ(F().caretIndex, 4);
  EXPECT_EQ(F().caretColumn, 4);
  Press(kSpaceBar);
  Press(kPadEnter);
  EXPECT_EQ(Selected(), "[CR] [CR]");
  // The mode change empties "[CR] [CR]", so the next check sees the new words alone.
  view.SetScanCodeMode();
  Press(kEnter);
  Press(kPadEnter);
  Press(kSpaceBar);
  EXPECT_EQ(Selected(), "[Enter][Enter][Space]");
}

// A plain "[" goes in as typed, so words can be typed in ASCII Mode.
TEST_F(KeystrokeTest, BracketKeysTypeWordsInAsciiMode) {
  Press(kOpenBracket);
  Press(kLeftShift);
  Press({0x43, 0x2E});  // C
  Press({0x52, 0x13});  // R
  // Shift must be up again before the closing bracket, or that key would type "}".
  Release(kLeftShift, kLeftShiftUp);
  Press({0xDD, 0x1B});
  EXPECT_EQ(Selected(), "[CR]");
  EXPECT_TRUE(IsAsciiKeyText(Selected()));
}

TEST_F(KeystrokeTest, ShiftWithEscGivesItsWordAndIsNotHeld) {
  Press(kEsc);
  Press(kRightShift);
  EXPECT_EQ(Selected(), "[RightShift]");
  EXPECT_FALSE(F().shiftHeld);
  // No release was sent for the right Shift, so a "1" rather than "!" proves that it did not count
  // as held.
  Press(kDigit1);
  EXPECT_EQ(Selected(), "[RightShift]1");
}

TEST_F(KeystrokeTest, AutoRepeatActsLikeThePressExceptForCapsLock) {
  Press({kLetterA.vk, kLetterA.flags | kRepeatBit});
  // A repeated Esc sets the prefix just as a first press does, which is why F1 gives its word.
  Press({kEsc.vk, kEsc.flags | kRepeatBit});
  Press({kF1.vk, kF1.flags | kRepeatBit});
  EXPECT_EQ(Selected(), "a[F1]");
  // A repeated Caps Lock is a character key: no word, and the prefix is gone.
  Press(kEsc);
  Press({kCapsLock.vk, kCapsLock.flags | kRepeatBit});
  EXPECT_EQ(Selected(), "a[F1]");
  EXPECT_FALSE(F().escPending);
  view.ClearCurrentKey();
  view.SetScanCodeMode();
  // As a character key without a word of its own, Caps Lock puts its code 0x14 between the
  // brackets. A first press without Esc would insert nothing.
  Press({kCapsLock.vk, kCapsLock.flags | kRepeatBit});
  EXPECT_EQ(Selected(), "[\x14]");
}

// A keypad key sends the same flags whether Num Lock is on or off, so the virtual-key code has to
// tell the digit from the cursor move.
struct PadKey {
  unsigned flags;
  unsigned digitVk;
  unsigned cursorVk;
  char digit;
};

// These flags lack the extended bit, 0x100, which the separate navigation keys carry: Page Up has
// 0x149 where the keypad's 9 has 0x49.
constexpr PadKey kPadKeys[] = {{0x47, 0x67, 0x24, '7'}, {0x48, 0x68, 0x26, '8'},
                               {0x4B, 0x64, 0x25, '4'}, {0x4D, 0x66, 0x27, '6'},
                               {0x4F, 0x61, 0x23, '1'}, {0x50, 0x62, 0x28, '2'}};

TEST_F(KeystrokeTest, KeypadDigitsWithNumLockKeepThePrefix) {
  std::string ascii;
  std::string scan;
  for (const PadKey& pad : kPadKeys) {
    ascii += pad.digit;
    scan += std::string("[PAD") + pad.digit + "]";
  }
  Press(kEsc);
  for (const PadKey& pad : kPadKeys) {
    Press({pad.digitVk, pad.flags});
  }
  EXPECT_EQ(Selected(), ascii);
  EXPECT_TRUE(F().escPending);
  // The 8 and the 2 share their keys with Up and Down, so an unchanged position shows that they
  // were taken as digits.
  EXPECT_EQ(F().selectedPosition, 0);

  view.ClearCurrentKey();
  view.SetScanCodeMode();
  for (const PadKey& pad : kPadKeys) {
    Press({pad.digitVk, pad.flags});
  }
  EXPECT_EQ(Selected(), scan);
  EXPECT_TRUE(IsScanKeyText(Selected()));
}

TEST_F(KeystrokeTest, KeypadWithoutNumLockMovesTheCaret) {
  SetSelected("abcd");
  Press({0x23, 0x4F});  // 1 / End
  EXPECT_EQ(F().caretIndex, 4);
  Press({0x25, 0x4B});  // 4 / Left
  Press({0x25, 0x4B});
  EXPECT_EQ(F().caretIndex, 2);
  Press({0x27, 0x4D});  // 6 / Right
  EXPECT_EQ(F().caretIndex, 3);
  Press({0x24, 0x47});  // 7 / Home
  EXPECT_EQ(F().caretIndex, 0);
  EXPECT_EQ(Selected(), "abcd");
  // Up and Down change the selected key without Shift, while Left and Right above moved just the
  // caret.
  Press({0x28, 0x50});  // 2 / Down
  EXPECT_NE(F().selectedPosition, 0);
  Press({0x26, 0x48});  // 8 / Up
  EXPECT_EQ(F().selectedPosition, 0);
}

TEST_F(KeystrokeTest, KeypadFiveAndTheOtherPadKeysAreCharacterKeys) {
  // The keypad's 5 has no cursor move to make, so it types its digit even with Num Lock off.
  Press({0x0C, 0x4C});  // 5 with Num Lock off
  Press({0x69, 0x49});  // 9 with Num Lock on
  Press({0x6B, 0x4E});  // +
  EXPECT_EQ(Selected(), "59+");
}

TEST_F(KeystrokeTest, AsciiDecimalModeIgnoresCharacterKeysAndEscWords) {
  SetSelected("ab");
  view.SwitchAsciiDisplayMode();
  ASSERT_TRUE(F().decimalDisplay);
  Press(kLetterA);
  // The caret is at the start already, so this Left has no effect and the later Right ends at
  // index 1.
  Press({0x64, 0x4B});  // keypad 4 with Num Lock acts as Left arrow
  Press(kEsc);
  EXPECT_TRUE(F().escPending);
  Press(kF1);
  Press(kLetterE);
  Press(kEsc);
  EXPECT_EQ(Selected(), "ab");
  EXPECT_TRUE(F().escPending);
  EXPECT_TRUE(doc.Defined()[static_cast<std::size_t>(F().selectedKey)]);
  Press({0x66, 0x4D});  // keypad 6 with Num Lock acts as Right arrow
  EXPECT_EQ(F().caretIndex, 1);
  // One group to the right is 4 characters on the display, the length of "[97]".
  EXPECT_EQ(F().displayIndex, 4);
}

TEST_F(KeystrokeTest, EveryKeyPressClearsTheWrongWordLine) {
  SetSelected("[Nope]");
  Press(kDown);
  EXPECT_TRUE(F().showWrongWord);
  // Tab inserts nothing without Esc, so clearing the line is the work of the key press as such.
  Press(kTab);
  EXPECT_FALSE(F().showWrongWord);
  EXPECT_TRUE(doc.Modified());
}

// The space test is made once, before inserting: a word needing more bytes
// than are left still goes in whole.
TEST_F(KeystrokeTest, LastFreeByteTakesAWholeWordThenNothingMore) {
  view.SetScanCodeMode();
  LeaveSpace(1);
  Press(kEsc);
  Press(kHome);
  EXPECT_EQ(Selected(), "[Home]");
  // "[Home]" takes 3 bytes and 1 was free, which leaves -2.
  EXPECT_EQ(SpaceLeft(doc.Texts()), -2);
  // Loading the text anew sets the stage for the refused letter: although nothing goes in, it
  // still takes the key's Defined flag and marks the document.
  Load(static_cast<std::size_t>(F().selectedKey),
       doc.Texts()[static_cast<std::size_t>(F().selectedKey)]);
  doc.SetModified(false);
  Press(kLetterA);
  EXPECT_EQ(Selected(), "[Home]");
  EXPECT_EQ(F().caretIndex, 6);
  EXPECT_FALSE(doc.Defined()[static_cast<std::size_t>(F().selectedKey)]);
  EXPECT_TRUE(doc.Modified());
}

}  // namespace
}  // namespace zeph::test
