/*
 * Holds the two fixed tables that tell keystroke capture what a control, cursor or keypad key
 * means, and searches them by key flags. A miss gives nullptr, which lets the caller try the next
 * kind of key.
 */
#include "editor/view/KeyTables.h"

#include <cstddef>

namespace zeph {
namespace {

using A = KeyAction;

// Bit 0x100 marks an extended key and tells twins apart: 0x1D is the left Ctrl, 0x11D the right
// one.
constexpr EscKey kEscKeys[] = {
    {0x01, "[ESC]", A::SetEscPending},
    {0x0E, "[Backspace]", A::DeleteBeforeCaret},
    {0x0F, "[Tab]", A::None},
    {0x1D, "[Ctrl]", A::None},
    {0x11D, "[RightCtrl]", A::None},
    {0x2A, "[Shift]", A::ShiftDown},
    {0x36, "[RightShift]", A::ShiftDown},
    {0x3A, "[CapsLock]", A::None},
    {0x3B, "[F1]", A::None},
    {0x3C, "[F2]", A::None},
    {0x3D, "[F3]", A::None},
    {0x3E, "[F4]", A::None},
    {0x3F, "[F5]", A::None},
    {0x41, "[F7]", A::None},
    {0x42, "[F8]", A::None},
    {0x43, "[F9]", A::None},
    {0x57, "[F11]", A::None},
    {0x58, "[F12]", A::None},
    {0x45, "[PauseBreak]", A::None},
    {0x46, "[ScrollLk]", A::None},
    {0x145, "[NumLock]", A::None},
    {0x152, "[Insert]", A::None},
    {0x153, "[Delete]", A::DeleteAtCaret},
    {0x147, "[Home]", A::CaretToStart},
    {0x14F, "[End]", A::CaretToEnd},
    {0x149, "[PageUp]", A::None},
    {0x151, "[PageDown]", A::None},
    {0x14B, "[ArrowLeft]", A::LeftArrow},
    {0x14D, "[ArrowRight]", A::RightArrow},
    {0x148, "[ArrowUp]", A::SelectUp},
    {0x150, "[ArrowDown]", A::SelectDown},
    {0x15B, "[Win]", A::None},
    {0x15C, "[RightWin]", A::None},
    {0x15D, "[Menu]", A::None},
};

// The same codes without the extended bit: 0x147 is Home above, 0x47 the keypad key that gives 7
// when it arrives with virtual key 0x67.
constexpr KeypadCursorKey kKeypadCursorKeys[] = {
    {0x47, 0x67, '7', A::CaretToStart}, {0x48, 0x68, '8', A::SelectUp},
    {0x4B, 0x64, '4', A::LeftArrow},    {0x4D, 0x66, '6', A::RightArrow},
    {0x4F, 0x61, '1', A::CaretToEnd},   {0x50, 0x62, '2', A::SelectDown},
};

// Compares the whole value, so flags with the repeat bit still set find no row. The pointer leads
// into a constant table and stays valid.
template <typename Row, std::size_t N>
const Row* FindByFlags(const Row (&rows)[N], unsigned flags) {
  for (const Row& row : rows) {
    if (row.flags == flags) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

const EscKey* FindEscKey(unsigned flags) {
  return FindByFlags(kEscKeys, flags);
}

const KeypadCursorKey* FindKeypadCursorKey(unsigned flags) {
  return FindByFlags(kKeypadCursorKeys, flags);
}

}  // namespace zeph
