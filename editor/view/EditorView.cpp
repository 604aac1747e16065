/*
 * Keeps the selected key, the caret and the entry modes in f_, while the key texts stay in the
 * document and change only through it. ContentLine and the two text getters turn these fields into
 * what the window paints. An insert takes its byte offset from CaretTextOffset and moves the caret
 * only when the document accepts the text. Undo and redo both end in FollowStep, which brings
 * selection, caret and entry mode to the place the document hands back.
 */
#include "editor/view/EditorView.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "editor/view/DisplayGroups.h"
#include "editor/view/ViewGeometry.h"
#include "template/KeyNotation.h"
#include "texts/EditorTexts.h"

namespace zeph {
namespace {

// The view font's OEM character set would draw these bytes as control
// characters or blanks; the content box shows them as byte 157 instead.
constexpr unsigned char kHiddenBytes[] = {129, 141, 143, 144, 157, 162, 173, 248};
constexpr char kShownInstead = static_cast<char>(157);

// Takes an unsigned char because a plain char above 127 may be negative and would then match
// neither the range nor the list.
bool IsHiddenByte(unsigned char c) {
  return (c >= 1 && c <= 31) ||
         std::find(std::begin(kHiddenBytes), std::end(kHiddenBytes), c) != std::end(kHiddenBytes);
}

}  // namespace

// Both references are kept, so document and host must outlive the view.
EditorView::EditorView(TemplateDocument& document, ViewHost& host)
    : document_(document), host_(host) {
  f_.selectedKey = document_.Layout().keyNumber[0];
}

const std::string& EditorView::SelectedText() const {
  return document_.Texts()[static_cast<std::size_t>(f_.selectedKey)];
}

bool EditorView::SelectedIsAscii() const {
  return f_.asciiMode[static_cast<std::size_t>(f_.selectedKey)];
}

int EditorView::TextLength() const {
  return static_cast<int>(SelectedText().size());
}

// The entry modes, the decimal display and the wrong-word line keep their values here.
void EditorView::ResetSelection() {
  f_.escPending = false;
  f_.shiftHeld = false;
  f_.caretIndex = 0;
  f_.displayIndex = 0;
  f_.caretColumn = 0;
  f_.selectedPosition = 0;
  f_.selectedKey = document_.Layout().keyNumber[0];
}

void EditorView::InitialUpdate() {
  SetAllKeysAscii();
  f_.showWrongWord = false;
  f_.decimalDisplay = false;
}

void EditorView::SetAllKeysAscii() {
  f_.asciiMode.fill(true);
}

void EditorView::DeriveSelectedEntryMode() {
  f_.asciiMode[static_cast<std::size_t>(f_.selectedKey)] = IsAsciiKeyText(SelectedText());
}

void EditorView::ResetCaret() {
  f_.caretIndex = 0;
  f_.caretColumn = 0;
}

std::string EditorView::ContentLine() const {
  std::string source;
  int start = 0;
  if (!f_.decimalDisplay) {
    source = SelectedText();
    // With caretIndex 12 and caretColumn 5 the box starts at character 7.
    start = f_.caretIndex - f_.caretColumn;
  } else {
    // Only a text that passes the ASCII-mode check is turned into its decimal form; for others the
    // box stays empty.
    if (!IsAsciiKeyText(SelectedText())) {
      return {};
    }
    source = DecimalForm(SelectedText());
    start = f_.displayIndex - f_.caretColumn;
  }
  const int length = static_cast<int>(source.size());
  start = std::max(start, 0);
  const int end = std::min(start + std::min(length, kContentColumns), length);
  // The test on start matters: substr throws when its position lies beyond the end of the string.
  std::string line = start < end ? source.substr(static_cast<std::size_t>(start),
                                                 static_cast<std::size_t>(end - start))
                                 : std::string();
  // One byte replaces one byte, so the caret column still fits the line.
  std::replace_if(
      line.begin(), line.end(), [](char c) { return IsHiddenByte(static_cast<unsigned char>(c)); },
      kShownInstead);
  return line;
}

const char* EditorView::EntryModeText() const {
  if (!SelectedIsAscii()) {
    return kScanCodeModeText.data();
  }
  return (f_.decimalDisplay ? kAsciiDecimalModeText : kAsciiModeText).data();
}

const char* EditorView::UsageHint() const {
  return (SelectedIsAscii() ? kAsciiHint : kScanCodeHint).data();
}

// Gives a byte offset in either display: a group count is converted, a plain index is clamped to
// the text.
int EditorView::CaretTextOffset() const {
  if (f_.decimalDisplay) {
    return GroupOffset(SelectedText(), f_.caretIndex);
  }
  return std::clamp(f_.caretIndex, 0, TextLength());
}

void EditorView::InsertAtCaret(std::string_view text, EditKind kind) {
  // While the decimal display is on, the function-word commands put the caret
  // back to the start afterwards.
  if (!document_.InsertText(f_.selectedKey, CaretTextOffset(), text, kind)) {
    return;
  }
  const int length = static_cast<int>(text.size());
  // The index grows by the full length but the column stops at kContentColumns, and the difference
  // scrolls the box. Five characters typed two columns before the limit move the first shown
  // character on by three.
  f_.caretIndex += length;
  f_.caretColumn = std::min(f_.caretColumn + length, kContentColumns);
}

void EditorView::MarkKeyEdited() {
  document_.TouchKey(f_.selectedKey);
}

void EditorView::Undo() {
  FollowStep(document_.Undo());
}

void EditorView::Redo() {
  FollowStep(document_.Redo());
}

void EditorView::FollowStep(const std::optional<EditPlace>& place) {
  if (!place) {
    return;
  }
  f_.escPending = false;
  f_.showWrongWord = false;
  // The index set below counts characters, not display groups, so the decimal display has to be
  // off.
  f_.decimalDisplay = false;
  const KeyLayout& layout = document_.Layout();
  const int* end = layout.keyNumber.data() + document_.KeyCount();
  const int* found = std::find(layout.keyNumber.data(), end, place->key);
  if (found != end) {
    // Must come before the caret is set, since SelectPosition puts it back to 0.
    SelectPosition(static_cast<int>(found - layout.keyNumber.data()));
  }
  const int offset = std::clamp(place->offset, 0, TextLength());
  f_.caretIndex = offset;
  f_.caretColumn = std::min(offset, kContentColumns);
  // SelectPosition derives the mode too, but it has not run when the key is not in the layout.
  DeriveSelectedEntryMode();
  host_.Invalidate(ViewArea::Client);
}

}  // namespace zeph
