#include <string>

#include "editor/view/DisplayGroups.h"
#include "editor/view/EditorView.h"
#include "editor/view/ViewGeometry.h"
#include "template/KeyNotation.h"
#include "texts/EditorTexts.h"
#include "texts/TextFormat.h"

namespace zeph {
namespace {

constexpr int kFirstCharacterCode = 1;  // the notation cannot write byte 0
constexpr int kLastCharacterCode = 255;

// A character as an item of an ASCII-mode text: a bracket needs its escape.
std::string CharacterItem(char c) {
  return c == '[' || c == ']' ? std::string(2, c) : std::string(1, c);
}

}  // namespace

void EditorView::ClearCurrentKey() {
  CaretToStart();
  document_.ClearKey(f_.selectedKey);
  // The key's flags stay; the map shows it black after the next full paint.
  host_.Invalidate(ViewArea::KeyInfo);
}

void EditorView::SetAsciiMode() {
  SetEntryMode(true);
}

void EditorView::SetScanCodeMode() {
  SetEntryMode(false);
}

// A mode change empties the key: its text belongs to the other mode. The
// KeyLock key's mirror is emptied with it, or the next build would copy the
// mirror's old text back into the key.
void EditorView::SetEntryMode(bool ascii) {
  if (SelectedIsAscii() != ascii && !SelectedText().empty()) {
    document_.ClearKey(f_.selectedKey, EditKind::EntryMode);
  }
  f_.asciiMode[static_cast<std::size_t>(f_.selectedKey)] = ascii;
  ResetCaret();
  f_.decimalDisplay = false;
  host_.Invalidate(ViewArea::Client);
}

void EditorView::InsertCapsCode() {
  InsertFunctionWord(std::string(kCapsWord), EditKind::CapsCode);
}

void EditorView::EnterLevelSeparator() {
  InsertFunctionWord(std::string(kSeparatorWord), EditKind::LevelSeparator);
}

void EditorView::InsertDelayTime(int tenths) {
  InsertFunctionWord(std::string(kDelayPrefix) + std::to_string(tenths) + "]", EditKind::DelayTime);
}

void EditorView::EnterShiftLevel(int level) {
  InsertFunctionWord(std::string(kShiftLevelPrefix) + std::to_string(level) + "]",
                     EditKind::ShiftLevel);
}

void EditorView::InsertFunctionWord(const std::string& word, EditKind kind) {
  InsertAtCaret(word, kind);  // the key counts as edited also without room
  if (f_.decimalDisplay) {
    CaretToStart();
  }
  host_.Invalidate(ViewArea::Client);
}

bool EditorView::EnterAsciiCode(int code) {
  if (code < kFirstCharacterCode || code > kLastCharacterCode) {
    return false;
  }
  const char c = static_cast<char>(code);
  if (!f_.decimalDisplay) {
    InsertAtCaret(std::string(1, c), EditKind::AsciiCode);
  } else if (document_.InsertText(f_.selectedKey, CaretTextOffset(), CharacterItem(c),
                                  EditKind::AsciiCode)) {
    // The new group stands right after the caret, which stays where it is.
    const std::string decimal = DecimalForm(SelectedText());
    const int length = static_cast<int>(decimal.size());
    while (!IsDisplayGroupStart(decimal, f_.displayIndex)) {
      ++f_.displayIndex;
      if (f_.caretColumn < kContentColumns && f_.caretColumn < length) {
        ++f_.caretColumn;
      }
    }
  }
  host_.Invalidate(ViewArea::Client);
  return true;
}

void EditorView::SwitchAsciiDisplayMode() {
  if (!IsAsciiKeyText(SelectedText())) {
    host_.ShowMessage(FormatText(kWrongAsciiMessage));
    return;
  }
  if (SelectedIsAscii()) {
    f_.decimalDisplay = !f_.decimalDisplay;
    host_.Invalidate(ViewArea::Client);
  }
  CaretToStart();
}

void EditorView::SelectScanCode(const std::string& word) {
  InsertAtCaret(word, EditKind::ScanCode);
  host_.Invalidate(ViewArea::Client);
}

std::optional<bool> EditorView::CommandEnabled(int commandId, const LinkFlags& link) const {
  const bool ascii = SelectedIsAscii();
  const bool empty = SelectedText().empty();
  switch (commandId) {
    case cmd::kClearCurrentKey:
      return !empty;
    case cmd::kSetAsciiMode:
    case cmd::kSelectScanCode:
      return !ascii;
    case cmd::kSetScanCodeMode:
      // Without a keyboard the mode can be chosen again on a ScanCode key.
      return ascii || !link.keyboardFound;
    case cmd::kInsertCapsCode:
    case cmd::kEnterAsciiCode:
    case cmd::kSwitchAsciiDisplay:
      return ascii;
    case cmd::kEnterShiftLevel:
      // So the shift-level word is always the first word of a key text.
      return empty && ascii;
    case cmd::kInsertDelayTime:
    case cmd::kEnterLevelSeparator:
    case cmd::kConfigKbProperties:
    case cmd::kKeyboardOutput:
      return true;
    case cmd::kReadFromKb:
      return link.readEnabled;
    case cmd::kWriteIntoKb:
      return link.writeEnabled;
    case cmd::kConfigMrProperties:
      return document_.CardReader();
    default:
      return std::nullopt;
  }
}

}  // namespace zeph
