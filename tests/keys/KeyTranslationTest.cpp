/*
 * Pins down how a key event of the toolkit becomes a Windows virtual key code, a set of key flags
 * and a system key mark. The tables feed Press, which fills a KeyEventValues and calls
 * TranslateKey; ExpectPresses then compares the stroke with the row. Later tests set the values by
 * hand to cover releases, repeats, foreign layouts and events without a hardware code. The last
 * test goes through TranslateKeyEvent with real wxKeyEvent objects, where a HeldKeys carried from
 * call to call decides what counts as a repeat, so the order of its calls matters.
 */
#include <gtest/gtest.h>
#include <wx/event.h>

#include <cstdint>

#include "editor/keys/VirtualKeys.h"
#include "editor/keys/wx/KeyTranslation.h"

namespace zeph {
namespace {

// X11 hardware keycodes: the Linux input code plus 8.
constexpr std::uint32_t Hw(std::uint32_t inputCode) {
  // Esc has input code 1, so its event carries hardware code 9.
  return inputCode + 8;
}

// One row of a table: what goes into the translation and the stroke that must come out.
struct KeyCase {
  const char* name;
  int keyCode;  // what the toolkit reports for the key
  // Without the X11 offset; Press adds it through Hw.
  std::uint32_t inputCode;
  int virtualKey;
  // The low byte is the make code and 0x100 the extended bit: keypad Enter's 0x11C is 0x100 plus
  // the 0x1C of the main Enter.
  std::uint32_t keyFlags;  // of a first press
};

// Sets just the two codes. Key up, repeat, Alt and Ctrl keep the defaults of KeyEventValues, which
// stand for a plain first press.
KeyStroke Press(const KeyCase& c) {
  KeyEventValues values;
  values.keyCode = c.keyCode;
  values.hardwareCode = Hw(c.inputCode);
  return TranslateKey(values);
}

// Goes through the half-open range from begin to end. Expectations do not stop the loop, so one
// run shows each wrong row by its name. Since a row must not be a system key, Alt and F10 cannot
// go through here and are checked by hand.
void ExpectPresses(const KeyCase* begin, const KeyCase* end) {
  for (const KeyCase* c = begin; c != end; ++c) {
    const KeyStroke stroke = Press(*c);
    EXPECT_EQ(stroke.virtualKey, c->virtualKey) << c->name;
    EXPECT_EQ(stroke.keyFlags, c->keyFlags) << c->name;
    EXPECT_FALSE(stroke.systemKey) << c->name;
  }
}

// For the letters, digits and punctuation the Linux input code and the make code are the same
// number, as 30 and 0x1E for A. Pause breaks the pattern: input code 119 gives make code 0x45.
TEST(TranslateKey, MainBlockKeysGiveTheirUsLayoutCodesAndMakeCodes) {
  const KeyCase cases[] = {
      {"Esc", WXK_ESCAPE, 1, 0x1B, 0x01},
      {"1", '1', 2, '1', 0x02},
      {"0", '0', 11, '0', 0x0B},
      {"-", '-', 12, vk::kOemMinus, 0x0C},
      {"=", '=', 13, vk::kOemPlus, 0x0D},
      {"Backspace", WXK_BACK, 14, 0x08, 0x0E},
      {"Tab", WXK_TAB, 15, 0x09, 0x0F},
      {"Q", 'Q', 16, 'Q', 0x10},
      {"P", 'P', 25, 'P', 0x19},
      {"[", '[', 26, vk::kOemOpenBracket, 0x1A},
      {"]", ']', 27, vk::kOemCloseBracket, 0x1B},
      {"Enter", WXK_RETURN, 28, vk::kReturn, 0x1C},
      {"A", 'A', 30, 'A', 0x1E},
      {"E", 'E', 18, vk::kLetterE, 0x12},
      {"F", 'F', 33, vk::kLetterF, 0x21},
      {"L", 'L', 38, 'L', 0x26},
      {";", ';', 39, vk::kOemSemicolon, 0x27},
      {"'", '\'', 40, vk::kOemQuote, 0x28},
      {"`", '`', 41, vk::kOemBackquote, 0x29},
      {"\\", '\\', 43, vk::kOemBackslash, 0x2B},
      {"Z", 'Z', 44, 'Z', 0x2C},
      {"M", 'M', 50, 'M', 0x32},
      {",", ',', 51, vk::kOemComma, 0x33},
      {".", '.', 52, vk::kOemPeriod, 0x34},
      {"/", '/', 53, vk::kOemSlash, 0x35},
      {"Space", WXK_SPACE, 57, vk::kSpace, 0x39},
      {"Caps Lock", WXK_CAPITAL, 58, 0x14, keyflag::kCapsLock},
      {"Scroll Lock", WXK_SCROLL, 70, 0x91, 0x46},
      {"Pause", WXK_PAUSE, 119, 0x13, 0x45},
      {"102nd key", '<', 86, 0xE2, 0x56},
  };
  ExpectPresses(std::begin(cases), std::end(cases));
}

// The virtual codes run on without a gap from 0x70 for F1 to 0x7B for F12, but the make codes jump
// from 0x44 for F10 to 0x57 for F11, so they cannot be computed from the key's number.
TEST(TranslateKey, FunctionKeysF1ToF12) {
  const KeyCase cases[] = {
      {"F1", WXK_F1, 59, 0x70, 0x3B},   {"F2", WXK_F2, 60, 0x71, 0x3C},
      {"F3", WXK_F3, 61, 0x72, 0x3D},   {"F4", WXK_F4, 62, 0x73, 0x3E},
      {"F5", WXK_F5, 63, 0x74, 0x3F},   {"F6", WXK_F6, 64, 0x75, 0x40},
      {"F7", WXK_F7, 65, 0x76, 0x41},   {"F8", WXK_F8, 66, 0x77, 0x42},
      {"F9", WXK_F9, 67, 0x78, 0x43},   {"F11", WXK_F11, 87, 0x7A, 0x57},
      {"F12", WXK_F12, 88, 0x7B, 0x58},
  };
  ExpectPresses(std::begin(cases), std::end(cases));
  // F10 is the same but a system key.
  const KeyStroke f10 = Press({"F10", WXK_F10, 68, 0x79, 0x44});
  // Only the code and flags are compared here; the system key mark of F10 has its row in
  // AltWithoutCtrlAndF10AreSystemKeys.
  EXPECT_EQ(f10.virtualKey, 0x79);
  EXPECT_EQ(f10.keyFlags, 0x44u);
}

// These keys reuse the make code of another key and differ from it by the extended bit alone: Home
// is 0x147 where keypad 7 is 0x47. Here the input code is not the make code, as 102 against 0x47
// for Home.
TEST(TranslateKey, ExtendedKeysCarryTheExtendedBit) {
  const KeyCase cases[] = {
      {"keypad Enter", WXK_NUMPAD_ENTER, 96, vk::kReturn, 0x11C},
      {"keypad /", WXK_NUMPAD_DIVIDE, 98, vk::kDivide, 0x135},
      {"Print Screen", WXK_PRINT, 99, 0x2C, 0x137},
      {"Home", WXK_HOME, 102, 0x24, 0x147},
      {"Up", WXK_UP, 103, 0x26, 0x148},
      {"Page Up", WXK_PAGEUP, 104, 0x21, 0x149},
      {"Left", WXK_LEFT, 105, 0x25, 0x14B},
      {"Right", WXK_RIGHT, 106, 0x27, 0x14D},
      {"End", WXK_END, 107, 0x23, 0x14F},
      {"Down", WXK_DOWN, 108, 0x28, 0x150},
      {"Page Down", WXK_PAGEDOWN, 109, 0x22, 0x151},
      {"Insert", WXK_INSERT, 110, 0x2D, 0x152},
      {"Delete", WXK_DELETE, 111, 0x2E, 0x153},
      // GTK reports the Windows keys as Alt; the hardware code tells them apart.
      {"left Windows", WXK_ALT, 125, 0x5B, 0x15B},
      {"right Windows", WXK_ALT, 126, 0x5C, 0x15C},
      {"Menu", WXK_MENU, 127, 0x5D, 0x15D},
      // Num Lock and Pause share make code 0x45; only Num Lock is extended.
      {"Num Lock", WXK_NUMLOCK, 69, 0x90, 0x145},
  };
  // The two Windows keys arrive as WXK_ALT and must still pass the system key check in
  // ExpectPresses, so the hardware code has to be looked at before the key is taken for Alt.
  ExpectPresses(std::begin(cases), std::end(cases));
}

// The hardware code alone is not enough on the keypad. Input code 71 gives kNumpad7 when the
// toolkit reports WXK_NUMPAD7 and 0x24 when it reports WXK_NUMPAD_HOME, with the same make code
// 0x47 both times.
TEST(TranslateKey, KeypadKeysGiveDigitCodesWithNumLockAndCursorCodesWithout) {
  const KeyCase cases[] = {
      // Num Lock on: the toolkit reports keypad digits.
      {"keypad 7", WXK_NUMPAD7, 71, vk::kNumpad7, 0x47},
      {"keypad 8", WXK_NUMPAD8, 72, vk::kNumpad8, 0x48},
      {"keypad 4", WXK_NUMPAD4, 75, vk::kNumpad4, 0x4B},
      {"keypad 5", WXK_NUMPAD5, 76, 0x65, 0x4C},
      {"keypad 6", WXK_NUMPAD6, 77, vk::kNumpad6, 0x4D},
      {"keypad 1", WXK_NUMPAD1, 79, vk::kNumpad1, 0x4F},
      {"keypad 2", WXK_NUMPAD2, 80, vk::kNumpad2, 0x50},
      {"keypad 0", WXK_NUMPAD0, 82, vk::kNumpad0, 0x52},
      {"keypad .", WXK_NUMPAD_DECIMAL, 83, 0x6E, 0x53},
      // Num Lock off, or Shift held with it: the cursor keys, not extended.
      {"keypad Home", WXK_NUMPAD_HOME, 71, 0x24, 0x47},
      {"keypad Up", WXK_NUMPAD_UP, 72, 0x26, 0x48},
      {"keypad Page Up", WXK_NUMPAD_PAGEUP, 73, 0x21, 0x49},
      {"keypad Left", WXK_NUMPAD_LEFT, 75, 0x25, 0x4B},
      {"keypad 5 as Clear", WXK_NUMPAD_BEGIN, 76, vk::kClear, 0x4C},
      {"keypad Right", WXK_NUMPAD_RIGHT, 77, 0x27, 0x4D},
      {"keypad End", WXK_NUMPAD_END, 79, 0x23, 0x4F},
      {"keypad Down", WXK_NUMPAD_DOWN, 80, 0x28, 0x50},
      {"keypad Insert", WXK_NUMPAD_INSERT, 82, 0x2D, 0x52},
      {"keypad Delete", WXK_NUMPAD_DELETE, 83, 0x2E, 0x53},
      // The operators do not depend on Num Lock.
      {"keypad *", WXK_NUMPAD_MULTIPLY, 55, vk::kMultiply, 0x37},
      {"keypad -", WXK_NUMPAD_SUBTRACT, 74, 0x6D, 0x4A},
      {"keypad +", WXK_NUMPAD_ADD, 78, 0x6B, 0x4E},
  };
  ExpectPresses(std::begin(cases), std::end(cases));
}

// The virtual code does not tell the sides apart. The Shift keys have make codes of their own,
// 0x2A and 0x36, while Ctrl and Alt share one and mark the right key with the extended bit.
TEST(TranslateKey, LeftAndRightModifiersShareACodeAndDifferInTheirFlags) {
  const KeyCase cases[] = {
      {"left Shift", WXK_SHIFT, 42, 0x10, 0x2A},
      {"right Shift", WXK_SHIFT, 54, 0x10, 0x36},
      {"left Ctrl", WXK_CONTROL, 29, 0x11, 0x1D},
      {"right Ctrl", WXK_CONTROL, 97, 0x11, 0x11D},
  };
  ExpectPresses(std::begin(cases), std::end(cases));

  // Alt pressed by itself is a system key, which ExpectPresses would reject, so both Alt keys are
  // checked outside the table.
  KeyEventValues leftAlt;
  leftAlt.keyCode = WXK_ALT;
  leftAlt.hardwareCode = Hw(56);
  // Only the hardware code differs between the two, so it alone must turn 0x38 into 0x138.
  KeyEventValues rightAlt = leftAlt;
  rightAlt.hardwareCode = Hw(100);
  EXPECT_EQ(TranslateKey(leftAlt).virtualKey, 0x12);
  EXPECT_EQ(TranslateKey(leftAlt).keyFlags, 0x38u);
  EXPECT_EQ(TranslateKey(rightAlt).virtualKey, 0x12);
  EXPECT_EQ(TranslateKey(rightAlt).keyFlags, 0x138u);
}

TEST(TranslateKey, ReleasesAndRepeatsSetTheirBitsOverTheKeyFlags) {
  KeyEventValues shift;
  shift.keyCode = WXK_SHIFT;
  shift.hardwareCode = Hw(42);
  shift.keyUp = true;
  // The constants for a released Shift hold the whole flags value, release bits and make code
  // together, so they must match exactly.
  EXPECT_EQ(TranslateKey(shift).keyFlags, keyflag::kLeftShiftUp);
  shift.hardwareCode = Hw(54);
  EXPECT_EQ(TranslateKey(shift).keyFlags, keyflag::kRightShiftUp);

  KeyEventValues left;
  left.keyCode = WXK_LEFT;
  left.hardwareCode = Hw(105);
  left.autoRepeat = true;
  EXPECT_EQ(TranslateKey(left).keyFlags, keyflag::kRepeat | keyflag::kExtended | 0x4B);
  // The repeat mark is cleared before the release, so the repeat bit in the result comes from the
  // release itself: 0xC14B is the release and repeat bits (0xC000), the extended bit (0x100) and
  // make code 0x4B.
  left.autoRepeat = false;
  left.keyUp = true;
  EXPECT_EQ(TranslateKey(left).keyFlags, 0xC14Bu);
}

TEST(TranslateKey, TheHardwareCodeDecidesTheKeyWhateverLayoutIsActive) {
  // A German layout reports the key right of T as Z; the US layout's code is Y.
  KeyEventValues values;
  values.keyCode = 'Z';
  values.hardwareCode = Hw(21);
  EXPECT_EQ(TranslateKey(values).virtualKey, 'Y');
  // Shifted punctuation reaches the toolkit as the shifted character.
  values.keyCode = '<';
  // The same character with input code 86 is the 102nd key and gives 0xE2; with 51 it is the comma
  // key.
  values.hardwareCode = Hw(51);
  EXPECT_EQ(TranslateKey(values).virtualKey, static_cast<int>(vk::kOemComma));
}

// hardwareCode keeps its default here, which counts as no code. The keypad and arrow forms of Left
// still differ, 0x4B against 0x14B, because the toolkit has a key code for each. WXK_SHIFT does
// not name a side and is taken as the left key, 0x2A.
TEST(TranslateKey, WithoutAHardwareCodeTheToolkitKeyCodeFindsTheKey) {
  const struct {
    int keyCode;
    int virtualKey;
    std::uint32_t keyFlags;
  } cases[] = {
      {'A', 'A', 0x1E},        {WXK_NUMPAD4, vk::kNumpad4, 0x4B}, {WXK_NUMPAD_LEFT, 0x25, 0x4B},
      {WXK_LEFT, 0x25, 0x14B}, {WXK_SHIFT, 0x10, 0x2A},
  };
  for (const auto& c : cases) {
    KeyEventValues values;
    values.keyCode = c.keyCode;
    const KeyStroke stroke = TranslateKey(values);
    EXPECT_EQ(stroke.virtualKey, c.virtualKey) << c.keyCode;
    EXPECT_EQ(stroke.keyFlags, c.keyFlags) << c.keyCode;
  }
}

// An unknown key gives virtual code 0, and its release still carries the release and repeat bits,
// with nothing in the make code's place.
TEST(TranslateKey, AKeyOutsideTheTableHasNoVirtualKeyCode) {
  KeyEventValues mute;
  mute.keyCode = WXK_VOLUME_MUTE;
  mute.hardwareCode = Hw(113);
  EXPECT_EQ(TranslateKey(mute).virtualKey, 0);
  mute.keyUp = true;
  EXPECT_EQ(TranslateKey(mute).keyFlags, keyflag::kRelease | keyflag::kRepeat);
}

// Alt held makes a system key unless Ctrl is held too. The Alt keys and F10 are system keys by
// themselves, which is why their rows leave alt false.
TEST(TranslateKey, AltWithoutCtrlAndF10AreSystemKeys) {
  const struct {
    const char* name;
    int keyCode;
    std::uint32_t inputCode;
    bool alt;
    bool control;
    bool systemKey;
  } cases[] = {
      {"Alt+A", 'A', 30, true, false, true},
      {"Ctrl+Alt+A", 'A', 30, true, true, false},
      {"Ctrl+A", 'A', 30, false, true, false},
      {"A", 'A', 30, false, false, false},
      {"left Alt itself", WXK_ALT, 56, false, false, true},
      {"right Alt itself", WXK_ALT, 100, false, false, true},
      {"F10", WXK_F10, 68, false, false, true},
      {"F9", WXK_F9, 67, false, false, false},
  };
  for (const auto& c : cases) {
    KeyEventValues values;
    values.keyCode = c.keyCode;
    values.hardwareCode = Hw(c.inputCode);
    values.altDown = c.alt;
    values.controlDown = c.control;
    EXPECT_EQ(TranslateKey(values).systemKey, c.systemKey) << c.name;
  }
}

// Builds an event as wxGTK delivers it, with the hardware keycode in the raw flags.
wxKeyEvent GtkKeyEvent(wxEventType type, int keyCode, std::uint32_t hardwareCode) {
  wxKeyEvent event(type);
  event.m_keyCode = keyCode;
  event.m_rawCode = 0;  // GTK's key symbol, which the translation does not read
  event.m_rawFlags = hardwareCode;
  return event;
}

// Both events are for input code 21, whose make code is 0x15. The events carry no repeat mark, so
// a press counts as a repeat when held already has the key.
TEST(TranslateKeyEvent, ReadsTheHardwareCodeAndTellsARepeatFromHeldKeys) {
  HeldKeys held;
  const wxKeyEvent down = GtkKeyEvent(wxEVT_KEY_DOWN, 'Z', Hw(21));
  const wxKeyEvent up = GtkKeyEvent(wxEVT_KEY_UP, 'Z', Hw(21));

  const KeyStroke first = TranslateKeyEvent(down, false, held);
  EXPECT_EQ(first.virtualKey, 'Y');
  EXPECT_EQ(first.keyFlags, 0x15u);
  EXPECT_EQ(TranslateKeyEvent(down, false, held).keyFlags, keyflag::kRepeat | 0x15);
  // The release takes the key out of held, so the press after it is a first press again.
  EXPECT_EQ(TranslateKeyEvent(up, true, held).keyFlags,
            keyflag::kRelease | keyflag::kRepeat | 0x15);
  EXPECT_EQ(TranslateKeyEvent(down, false, held).keyFlags, 0x15u);

  // Another key in between does not end the first one's hold.
  const wxKeyEvent shift = GtkKeyEvent(wxEVT_KEY_DOWN, WXK_SHIFT, Hw(42));
  EXPECT_EQ(TranslateKeyEvent(shift, false, held).keyFlags, 0x2Au);
  EXPECT_EQ(TranslateKeyEvent(down, false, held).keyFlags, keyflag::kRepeat | 0x15);

  // Clear forgets a key whose release was not seen; without it this press would count as a repeat.
  held.Clear();
  EXPECT_EQ(TranslateKeyEvent(down, false, held).keyFlags, 0x15u);
}

}  // namespace
}  // namespace zeph
