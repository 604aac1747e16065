/*
 * Feeds key messages to KeyCodeOutput and checks the text that comes back. The flags follow the
 * upper word of a Windows key message's parameter: scan code in bits 0 to 7, extended key in bit
 * 8, Alt context in bit 13, previous state in bit 14 and release in bit 15. KeyToText returns the
 * text of a single key-down and also updates the Shift state that later calls depend on, which is
 * why most cases start with a fresh object. KeyDown collects the same texts for OutputText, and
 * KeyUp matters for releasing Shift.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "editor/outputtest/KeyToText.h"

namespace zeph {
namespace {

// Set on a key-down, this previous-state bit marks an auto-repeat. A release carries it together
// with bit 15, hence the 0xC000 in the key-ups below.
constexpr unsigned kRepeat = 0x4000;
constexpr unsigned kLeftShift = 0x2A;
constexpr unsigned kRightShift = 0x36;
// Virtual-key codes of keys whose text follows from their flags alone.
constexpr unsigned kNoLetter = 0;
constexpr unsigned kCapsLockKey = 0x14;

struct FlagsText {
  unsigned flags;
  const char* text;
};

// Every function and control key: its first press and its auto-repeat give its
// text, found by the flags alone, extended keys by their extended bit.
TEST(KeyToText, FunctionAndControlKeysByTheirFlags) {
  const FlagsText keys[] = {
      {0x01, ", [ESC]"},         {0x0E, ", [Backspace]"}, {0x0F, ", [Tab]"},
      {0x1C, ", [Enter]"},       {0x1D, ", [Ctrl]"},      {0x2A, ", [Shift]"},
      {0x36, ", [RightShift]"},  {0x37, ", [PAD*]"},      {0x39, ", [Space]"},
      {0x3B, ", [F1]"},          {0x3C, ", [F2]"},        {0x3D, ", [F3]"},
      {0x3E, ", [F4]"},          {0x3F, ", [F5]"},        {0x41, ", [F7]"},
      {0x42, ", [F8]"},          {0x43, ", [F9]"},        {0x45, ", [PauseBreak]"},
      {0x46, ", [ScrollLk]"},    {0x47, ", [PAD7]"},      {0x48, ", [PAD8]"},
      {0x49, ", [PAD9]"},        {0x4A, ", [PAD-]"},      {0x4B, ", [PAD4]"},
      {0x4C, ", [PAD5]"},        {0x4D, ", [PAD6]"},      {0x4E, ", [PAD+]"},
      {0x4F, ", [PAD1]"},        {0x50, ", [PAD2]"},      {0x51, ", [PAD3]"},
      {0x52, ", [PAD0]"},        {0x53, ", [PAD.]"},      {0x57, ", [F11]"},
      {0x58, ", [F12]"},         {0x11C, ", [PADEnter]"}, {0x11D, ", [RightCtrl]"},
      {0x135, ", [PAD/]"},       {0x145, ", [NumLock]"},  {0x147, ", [Home]"},
      {0x148, ", [ArrowUp]"},    {0x149, ", [PageUp]"},   {0x14B, ", [ArrowLeft]"},
      {0x14D, ", [ArrowRight]"}, {0x14F, ", [End]"},      {0x150, ", [ArrowDown]"},
      {0x151, ", [PageDown]"},   {0x152, ", [Insert]"},   {0x153, ", [Delete]"},
      {0x15B, ", [Win]"},        {0x15C, ", [RightWin]"}, {0x15D, ", [Menu]"},
  };
  for (const FlagsText& key : keys) {
    SCOPED_TRACE(key.flags);
    // The table contains both Shift keys, whose key-down changes the object's state, so each row
    // gets its own object.
    KeyCodeOutput output;
    EXPECT_EQ(output.KeyToText(kNoLetter, key.flags, 0), key.text);
    EXPECT_EQ(output.KeyToText(kNoLetter, key.flags | kRepeat, 0), key.text);
  }
  // Caps Lock stays out of the table because the loop expects the same text for a repeat, while a
  // repeated Caps Lock gives an empty string.
  KeyCodeOutput output;
  EXPECT_EQ(output.KeyToText(kCapsLockKey, 0x3A, 1), ", [CapsLock]");
}

// The keypad is named by its scan code, whatever Num Lock makes of its
// virtual-key code; the two Enter keys differ by the extended bit only.
TEST(KeyToText, KeypadKeysIgnoreNumLock) {
  // The first two rows share scan code 0x47 but differ in virtual key, and must still give one
  // text. The last two share virtual key 0x0D, and 0x11C differs from 0x1C by bit 8 alone.
  const struct {
    unsigned virtualKey;
    unsigned flags;
    const char* text;
  } keys[] = {
      {0x67, 0x47, ", [PAD7]"},  // keypad 7, Num Lock on
      {0x24, 0x47, ", [PAD7]"},  // keypad Home, Num Lock off
      {0x0C, 0x4C, ", [PAD5]"},  // keypad 5, Num Lock off
      {0x0D, 0x11C, ", [PADEnter]"}, {0x0D, 0x1C, ", [Enter]"},
  };
  for (const auto& key : keys) {
    KeyCodeOutput output;
    EXPECT_EQ(output.KeyToText(key.virtualKey, key.flags, 0), key.text) << key.virtualKey;
  }
}

// One object serves all the calls, since none of these keys changes the Shift state. A held digit
// adds its character once, while a held letter or function key gives its text again on each
// repeat.
TEST(KeyToText, AutoRepeatRepeatsWordsAndLettersButNotCharactersOrCapsLock) {
  KeyCodeOutput output;
  EXPECT_EQ(output.KeyToText('1', 0x02, 0), "1");
  EXPECT_EQ(output.KeyToText('1', 0x02 | kRepeat, 0), "");
  EXPECT_EQ(output.KeyToText('A', 0x1E, 0), "a");
  EXPECT_EQ(output.KeyToText('A', 0x1E | kRepeat, 0), "a");
  EXPECT_EQ(output.KeyToText(0x70, 0x3B | kRepeat, 0), ", [F1]");
  EXPECT_EQ(output.KeyToText(kCapsLockKey, 0x3A | kRepeat, 1), "");
}

// Lower case exactly when Shift is up and the Caps Lock word is 0, or Shift is
// down and the word is exactly 1 (on, key not held).
TEST(KeyToText, LetterCaseFromShiftAndTheCapsLockWord) {
  // The word is laid out like the result of GetKeyState: bit 0 says that Caps Lock is on, bit 15
  // that the key is held. So 0x8001 is on and held, and with Shift down it still gives capitals
  // because it isn't exactly 1. Cast to 16 signed bits it becomes -32767, which must count the
  // same. A and Z are the two ends of the letter range.
  const struct {
    bool shift;
    int capsLockWord;
    char a;
    char z;
  } cases[] = {
      {false, 0, 'a', 'z'},      {false, 1, 'A', 'Z'},
      {false, 0x8001, 'A', 'Z'}, {false, 0x8000, 'A', 'Z'},
      {true, 0, 'A', 'Z'},       {true, 1, 'a', 'z'},
      {true, 0x8001, 'A', 'Z'},  {true, static_cast<std::int16_t>(0x8001), 'A', 'Z'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "shift " << c.shift << ", word " << c.capsLockWord);
    KeyCodeOutput output;
    // Shift goes in as an ordinary key-down, because KeyToText itself records the state that the
    // letters then read.
    if (c.shift)
      output.KeyToText(0x10, kLeftShift, c.capsLockWord);
    EXPECT_EQ(output.KeyToText('A', 0x1E, c.capsLockWord), std::string(1, c.a));
    EXPECT_EQ(output.KeyToText('Z', 0x2C, c.capsLockWord), std::string(1, c.z));
  }
}

TEST(KeyToText, CharacterKeysByTheirFlagsWithAndWithoutShift) {
  const struct {
    unsigned flags;
    char plain;
    char shifted;
  } keys[] = {
      {0x02, '1', '!'},  {0x03, '2', '@'}, {0x04, '3', '#'},  {0x05, '4', '$'}, {0x06, '5', '%'},
      {0x07, '6', '^'},  {0x08, '7', '&'}, {0x09, '8', '*'},  {0x0A, '9', '('}, {0x0B, '0', ')'},
      {0x0C, '-', '_'},  {0x0D, '=', '+'}, {0x1A, '[', '{'},  {0x1B, ']', '}'}, {0x27, ';', ':'},
      {0x28, '\'', '"'}, {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x33, ',', '<'}, {0x34, '.', '>'},
      {0x35, '/', '?'},
  };
  for (const auto& key : keys) {
    SCOPED_TRACE(key.flags);
    KeyCodeOutput output;
    EXPECT_EQ(output.KeyToText(kNoLetter, key.flags, 0), std::string(1, key.plain));
    // The left Shift key is used for the letters above, so the right one is used here; both must
    // select the shifted characters.
    output.KeyToText(0x10, kRightShift, 0);
    EXPECT_EQ(output.KeyToText(kNoLetter, key.flags, 0), std::string(1, key.shifted));
  }
}

TEST(KeyToText, OtherKeysAndOtherFlagBitsGiveNothing) {
  // Each row changes one thing that must stop a match. For example, 0xC002 is the digit 1 with
  // both release bits and 0x102 is the same digit with the extended bit. The last two rows keep
  // the scan code of A but pass virtual keys just outside 0x41 to 0x5A, so letters have to be
  // recognised by virtual key.
  const struct {
    const char* name;
    unsigned virtualKey;
    unsigned flags;
  } keys[] = {
      {"F6", 0x75, 0x40},
      {"F10", 0x79, 0x44},
      {"Alt", 0x12, 0x38},
      {"right Alt", 0x12, 0x138},
      {"Print Screen", 0x2C, 0x137},
      {"key beside left Shift", 0xE2, 0x56},
      {"a digit's release", '1', 0xC002},
      {"a digit with the Alt context bit", '1', 0x2002},
      {"a word key's release", 0x70, 0xC03B},
      {"an extended digit", '1', 0x102},
      {"the code before A", 0x40, 0x1E},
      {"the code after Z", 0x5B, 0x1E},
  };
  for (const auto& key : keys) {
    KeyCodeOutput output;
    EXPECT_EQ(output.KeyToText(key.virtualKey, key.flags, 0), "") << key.name;
  }
  // Bits above the key message's 16 are not looked at.
  KeyCodeOutput output;
  // 0x1003B cut to 16 bits is 0x003B, the first press of F1.
  EXPECT_EQ(output.KeyToText(0x70, 0x1003B, 0), ", [F1]");
}

// Either Shift key's key-down sets the state; either key-up clears it,
// whichever key set it. Other key-ups leave it.
TEST(KeyToText, ShiftStateFollowsBothShiftKeys) {
  // Three ways of pressing times two ways of releasing give six rounds, among them a Shift pressed
  // on one side and released on the other.
  for (const unsigned down : {kLeftShift, kRightShift, kLeftShift | kRepeat}) {
    for (const unsigned up : {0xC02Au, 0xC036u}) {
      SCOPED_TRACE(testing::Message() << std::hex << down << " " << up);
      KeyCodeOutput output;
      EXPECT_FALSE(output.ShiftState());
      output.KeyToText(0x10, down, 0);
      EXPECT_TRUE(output.ShiftState());
      // The first two are real releases, of Ctrl and Caps Lock. The last two have the left Shift's
      // scan code but lack one or both of the bits in 0xC000, so they don't count as its release.
      for (const unsigned other : {0xC01Du, 0xC03Au, 0x802Au, 0x2Au})
        output.KeyUp(other);
      EXPECT_TRUE(output.ShiftState());
      output.KeyUp(up);
      EXPECT_FALSE(output.ShiftState());
      // The digit shows that KeyToText reads the same state that ShiftState reports; with Shift
      // still down it would be "@".
      EXPECT_EQ(output.KeyToText('2', 0x03, 0), "2");
    }
  }
}

TEST(KeyToText, OutputTextAccumulatesUntilCleared) {
  KeyCodeOutput output;
  // Sends a full stroke, so the expected text also shows that key-ups add nothing to the output.
  const auto press = [&output](unsigned virtualKey, unsigned flags) {
    output.KeyDown(virtualKey, flags, 0);
    output.KeyUp(flags | 0xC000);
  };
  press('A', 0x1E);
  press('B', 0x30);
  press('1', 0x02);
  press(0x0D, 0x1C);
  EXPECT_EQ(output.OutputText(), "ab1, [Enter]");

  output.Clear();
  EXPECT_EQ(output.OutputText(), "");
  // The first 2 comes while Shift is down and gives "@", the second after its release and gives
  // "2". Shift's own name is part of the text as well.
  output.KeyDown(0x10, kLeftShift, 0);
  output.KeyDown('2', 0x03, 0);
  output.KeyUp(0xC02A);
  output.KeyDown('2', 0x03, 0);
  EXPECT_EQ(output.OutputText(), ", [Shift]@2");
}

}  // namespace
}  // namespace zeph
