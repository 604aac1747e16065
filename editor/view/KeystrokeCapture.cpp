/*
 * Turns key messages into words for the selected key's text or into caret and selection actions.
 * OnKeyDown tries the ESC table, then the keypad table, then treats the key as a character. Each
 * handler returns the word to insert, or an empty string when it has acted itself or there is
 * nothing to insert. The ESC prefix and the Shift state live in f_ between messages, so key-down
 * and key-up events must arrive in order.
 */
#include <cstddef>

#include "editor/keys/VirtualKeys.h"
#include "editor/view/CharacterConversion.h"
#include "editor/view/EditorView.h"
#include "models/KeyLayout.h"

namespace zeph {
namespace {

// With the ESC prefix, the letters E and F give the extended and the break
// prefix.
constexpr const char* kExtendedPrefixWord = "[0E0]";
constexpr const char* kBreakPrefixWord = "[0F0]";

}  // namespace

void EditorView::OnKeyDown(unsigned virtualKey, unsigned keyFlags, bool capsLockOn) {
  // Every key press counts as an edit of the document, an arrow key too.
  document_.MarkModified();
  // Cleared before the key is handled, because an arrow key may set it again in this same call.
  f_.showWrongWord = false;

  // Without the repeat bit a held key matches the same table row as its first press.
  const unsigned flags = keyFlags & keyflag::kMessageBits & ~keyflag::kRepeat;
  // An auto-repeated Caps Lock passes over the ESC table and goes on to the later lookups.
  const bool repeatedCapsLock = (keyFlags & keyflag::kRepeat) != 0 && flags == keyflag::kCapsLock;
  std::string word;
  if (const EscKey* esc = repeatedCapsLock ? nullptr : FindEscKey(flags)) {
    word = EscKeyDown(*esc);
  } else if (const KeypadCursorKey* pad = FindKeypadCursorKey(flags)) {
    word = KeypadKeyDown(*pad, virtualKey);
  } else {
    word = CharacterKeyDown(virtualKey, capsLockOn);
  }
  if (!word.empty()) {
    InsertAtCaret(word);
  }
  host_.Invalidate(ViewArea::Client);
}

void EditorView::OnKeyUp(unsigned /*virtualKey*/, unsigned keyFlags) {
  const unsigned flags = keyFlags & keyflag::kMessageBits;
  // Both Shift keys share one flag, so the release of either clears it.
  if (flags == keyflag::kLeftShiftUp || flags == keyflag::kRightShiftUp) {
    f_.shiftHeld = false;
  }
}

// Esc then F1 inserts "[F1]". With the prefix pending the key's own action does not run: Esc then
// Shift gives "[Shift]" and leaves shiftHeld alone. The decimal display takes no words, so there
// the action runs instead.
std::string EditorView::EscKeyDown(const EscKey& key) {
  if (f_.escPending && !f_.decimalDisplay) {
    // Esc after Esc gives its word and keeps the prefix for the next key.
    if (key.action != KeyAction::SetEscPending) {
      f_.escPending = false;
    }
    MarkKeyEdited();
    return std::string(key.escWord);
  }
  RunAction(key.action);
  return {};
}

std::string EditorView::KeypadKeyDown(const KeypadCursorKey& key, unsigned virtualKey) {
  if (virtualKey == key.digitKey && !f_.decimalDisplay) {
    // Num Lock on: the digit, as either mode writes it; the prefix stays.
    MarkKeyEdited();
    // Shift and Caps Lock are passed as off, whatever their state.
    return SelectedIsAscii() ? AsciiModeText(virtualKey, false, false)
                             : ScanCodeModeWord(virtualKey);
  }
  // Reached with Num Lock off, and in the decimal display also for a digit code.
  RunAction(key.action);
  return {};
}

std::string EditorView::CharacterKeyDown(unsigned virtualKey, bool capsLockOn) {
  if (f_.decimalDisplay) {
    return {};
  }
  // The key counts as edited even if the lookup below yields no word.
  MarkKeyEdited();
  std::string word;
  if (f_.escPending && virtualKey == vk::kLetterE) {
    word = kExtendedPrefixWord;
  } else if (f_.escPending && virtualKey == vk::kLetterF) {
    word = kBreakPrefixWord;
  } else if (SelectedIsAscii()) {
    word = AsciiModeText(virtualKey, f_.shiftHeld, capsLockOn);
  } else {
    word = ScanCodeModeWord(virtualKey);
  }
  // Any character uses up the prefix: Esc then A gives just what A alone would.
  f_.escPending = false;
  return word;
}

void EditorView::RunAction(KeyAction action) {
  switch (action) {
    case KeyAction::None:
      break;
    case KeyAction::SetEscPending:
      f_.escPending = true;
      break;
    case KeyAction::ShiftDown:
      f_.shiftHeld = true;
      break;
    case KeyAction::DeleteBeforeCaret:
      DeleteBeforeCaret();
      break;
    case KeyAction::DeleteAtCaret:
      DeleteAtCaret();
      break;
    case KeyAction::CaretToStart:
      CaretToStart();
      break;
    case KeyAction::CaretToEnd:
      CaretToEnd();
      break;
    case KeyAction::LeftArrow:
      // With Shift held the arrow goes to another key, which ArrowSelection refuses while the
      // current text is not valid notation.
      f_.shiftHeld ? ArrowSelection(kLeft) : CaretLeft();
      break;
    case KeyAction::RightArrow:
      f_.shiftHeld ? ArrowSelection(kRight) : CaretRight();
      break;
    case KeyAction::SelectUp:
      ArrowSelection(kUp);
      break;
    case KeyAction::SelectDown:
      ArrowSelection(kDown);
      break;
  }
}

}  // namespace zeph
