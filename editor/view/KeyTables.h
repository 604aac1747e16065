#pragma once

#include <string_view>

namespace zeph {

// What a control or cursor key does when it produces no word.
enum class KeyAction {
  None,
  SetEscPending,
  ShiftDown,
  DeleteBeforeCaret,
  DeleteAtCaret,
  CaretToStart,
  CaretToEnd,
  LeftArrow,   // select left with Shift held, else caret left
  RightArrow,  // select right with Shift held, else caret right
  SelectUp,
  SelectDown,
};

// A key with an ESC word, found by its key flags (auto-repeat bit removed).
struct EscKey {
  unsigned flags;
  std::string_view escWord;  // inserted when the ESC prefix is pending
  KeyAction action;          // otherwise
};

// A keypad key that doubles as a cursor key, found by its flags (no extended
// bit). With Num Lock on it arrives with its keypad digit code.
struct KeypadCursorKey {
  unsigned flags;
  unsigned digitKey;  // the virtual-key code of its keypad digit
  char digit;
  KeyAction action;  // when it acts as the cursor key
};

// The key with the flags, or nullptr when the flags are not in the table.
const EscKey* FindEscKey(unsigned flags);
const KeypadCursorKey* FindKeypadCursorKey(unsigned flags);

}  // namespace zeph
