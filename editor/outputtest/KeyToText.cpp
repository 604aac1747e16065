/*
 * Turns key-down flags and codes into text and tracks Shift from one call to the next. A key-down
 * is cut to its message bits, then looked up among the named keys, as a letter by virtual-key
 * code, and last among digits and punctuation; a key found nowhere gives an empty string. A Shift
 * key-down sets the state that later letters and characters read and KeyUp clears it, so key-downs
 * and key-ups must arrive in the order they happened.
 */
#include "editor/outputtest/KeyToText.h"

#include "editor/keys/VirtualKeys.h"

namespace zeph {
namespace {

// A function or control key: its key flags and its text.
struct KeyWordRow {
  unsigned flags;
  const char* text;
  bool repeats;    // its auto-repeat gives the text again
  bool setsShift;  // a Shift key
};

// The common row: auto-repeats give the text again and Shift stays as it is.
constexpr KeyWordRow Word(unsigned flags, const char* text) {
  return {flags, text, true, false};
}

// Bit 8 tells apart keys that share a low byte: 0x1C is Enter, 0x11C the keypad's Enter. F6 and
// F10 have no row: the frame takes F6 as an accelerator, and F10 is a system key.
constexpr KeyWordRow kKeyWords[] = {
    Word(0x01, ", [ESC]"),
    Word(0x0E, ", [Backspace]"),
    Word(0x0F, ", [Tab]"),
    Word(0x1C, ", [Enter]"),
    Word(0x1D, ", [Ctrl]"),
    {0x2A, ", [Shift]", true, true},
    {0x36, ", [RightShift]", true, true},
    Word(0x37, ", [PAD*]"),
    Word(0x39, ", [Space]"),
    {keyflag::kCapsLock, ", [CapsLock]", false, false},
    Word(0x3B, ", [F1]"),
    Word(0x3C, ", [F2]"),
    Word(0x3D, ", [F3]"),
    Word(0x3E, ", [F4]"),
    Word(0x3F, ", [F5]"),
    Word(0x41, ", [F7]"),
    Word(0x42, ", [F8]"),
    Word(0x43, ", [F9]"),
    Word(0x45, ", [PauseBreak]"),
    Word(0x46, ", [ScrollLk]"),
    Word(0x47, ", [PAD7]"),
    Word(0x48, ", [PAD8]"),
    Word(0x49, ", [PAD9]"),
    Word(0x4A, ", [PAD-]"),
    Word(0x4B, ", [PAD4]"),
    Word(0x4C, ", [PAD5]"),
    Word(0x4D, ", [PAD6]"),
    Word(0x4E, ", [PAD+]"),
    Word(0x4F, ", [PAD1]"),
    Word(0x50, ", [PAD2]"),
    Word(0x51, ", [PAD3]"),
    Word(0x52, ", [PAD0]"),
    Word(0x53, ", [PAD.]"),
    Word(0x57, ", [F11]"),
    Word(0x58, ", [F12]"),
    Word(0x11C, ", [PADEnter]"),
    Word(0x11D, ", [RightCtrl]"),
    Word(0x135, ", [PAD/]"),
    Word(0x145, ", [NumLock]"),
    Word(0x147, ", [Home]"),
    Word(0x148, ", [ArrowUp]"),
    Word(0x149, ", [PageUp]"),
    Word(0x14B, ", [ArrowLeft]"),
    Word(0x14D, ", [ArrowRight]"),
    Word(0x14F, ", [End]"),
    Word(0x150, ", [ArrowDown]"),
    Word(0x151, ", [PageDown]"),
    Word(0x152, ", [Insert]"),
    Word(0x153, ", [Delete]"),
    Word(0x15B, ", [Win]"),
    Word(0x15C, ", [RightWin]"),
    Word(0x15D, ", [Menu]"),
};

// A character key: its key flags, its character and the character with Shift.
struct CharacterRow {
  unsigned flags;
  char plain;
  char shifted;
};

// Letters have no row, being found by virtual-key code. Caps Lock plays no part in choosing the
// character.
constexpr CharacterRow kCharacters[] = {
    {0x02, '1', '!'},  {0x03, '2', '@'}, {0x04, '3', '#'},  {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'},  {0x08, '7', '&'}, {0x09, '8', '*'},  {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'},  {0x0D, '=', '+'}, {0x1A, '[', '{'},  {0x1B, ']', '}'}, {0x27, ';', ':'},
    {0x28, '\'', '"'}, {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x33, ',', '<'}, {0x34, '.', '>'},
    {0x35, '/', '?'},
};

constexpr unsigned kLetterCaseOffset = 'a' - 'A';

const KeyWordRow* FindKeyWord(unsigned flags) {
  const bool repeat = (flags & keyflag::kRepeat) != 0;
  // Clearing bit 14 lets an auto-repeat find the row of its first press: 0x400E becomes 0x0E,
  // Backspace.
  const unsigned firstPress = flags & ~keyflag::kRepeat;
  for (const KeyWordRow& row : kKeyWords) {
    if (row.flags == firstPress)
      return repeat && !row.repeats ? nullptr : &row;
  }
  return nullptr;
}

const CharacterRow* FindCharacter(unsigned flags) {
  for (const CharacterRow& row : kCharacters) {
    if (row.flags == flags)
      return &row;
  }
  return nullptr;
}

}  // namespace

std::string KeyCodeOutput::KeyToText(unsigned virtualKey, unsigned keyFlags, int capsLockWord) {
  const unsigned flags = keyFlags & keyflag::kMessageBits;
  if (const KeyWordRow* word = FindKeyWord(flags)) {
    if (word->setsShift)
      shift_ = true;
    return word->text;
  }
  // Only the virtual-key code is tested here, so a letter's auto-repeats give text too.
  if (virtualKey >= vk::kLetterA && virtualKey <= vk::kLetterZ) {
    // Only Caps Lock on with its key up (the word exactly 1) turns Shift into lower case.
    const bool lower = (!shift_ && capsLockWord == 0) || (shift_ && capsLockWord == 1);
    // Upper-case codes are the letters themselves: 'A' is 65, and 65 + 32 = 97 is 'a'.
    const unsigned letter = lower ? virtualKey + kLetterCaseOffset : virtualKey;
    return std::string(1, static_cast<char>(letter));
  }
  if (const CharacterRow* character = FindCharacter(flags))
    return std::string(1, shift_ ? character->shifted : character->plain);
  return {};
}

void KeyCodeOutput::KeyUp(unsigned keyFlags) {
  const unsigned flags = keyFlags & keyflag::kMessageBits;
  // One flag serves both Shift keys, so releasing either clears it; an auto-repeat of the other
  // sets it again.
  if (flags == keyflag::kLeftShiftUp || flags == keyflag::kRightShiftUp)
    shift_ = false;
}

}  // namespace zeph
