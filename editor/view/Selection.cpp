#include <algorithm>
#include <cstddef>

#include "editor/view/DisplayGroups.h"
#include "editor/view/EditorView.h"
#include "editor/view/ViewGeometry.h"
#include "models/KeyLayout.h"
#include "template/KeyNotation.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph {
namespace {

bool InContentBox(int x, int y) {
  return kContentBoxRect.left < x && x < kContentBoxRect.right && kContentBoxRect.top < y &&
         y < kContentBoxRect.bottom;
}

// Puts a caret that shows `length` characters from index - column at column c.
// Returns true when the column was clamped: beyond the window of a long text,
// beyond the end of a short one, or beyond the end of a scrolled text.
bool PlaceCaret(int& index, int& column, int c, int length) {
  bool clamped = true;
  if (length > kContentColumns && c > kContentColumns) {
    index += kContentColumns - column;
    column = kContentColumns;
  } else if (length <= kContentColumns && c > length) {
    index = length;
    column = length;
  } else {
    index += c - column;
    column = c;
    clamped = false;
  }
  // A text shown from a later character than the start may end before the
  // clicked column: the caret goes to its end, never beyond it.
  if (index > length) {
    column = std::max(column - (index - length), 0);
    index = length;
    clamped = true;
  }
  return clamped;
}

}  // namespace

bool EditorView::CanLeaveSelectedKey() const {
  return IsValidKeyText(SelectedText());
}

void EditorView::SelectPosition(int position) {
  if (position < 0 || position >= document_.KeyCount()) {
    return;  // not a position of the model's layout
  }
  position = SelectablePosition(document_.TypeCode(), position);
  // Typing after coming back to a key is a step of its own.
  document_.CloseTypingRun();
  f_.selectedPosition = position;
  f_.selectedKey = document_.Layout().keyNumber[static_cast<std::size_t>(position)];
  f_.caretIndex = 0;
  f_.displayIndex = 0;
  f_.caretColumn = 0;
  // An empty text passes, so an empty key always starts in ASCII Mode.
  DeriveSelectedEntryMode();
  host_.Invalidate(ViewArea::Client);
}

void EditorView::OnLButtonDown(int x, int y) {
  if (InContentBox(x, y)) {
    ContentBoxClick(x);
    host_.Invalidate(ViewArea::ContentBox);
    return;
  }
  const int hit = HitTest(document_.Layout(), x, y);
  if (hit < 0) {
    return;
  }
  if (!CanLeaveSelectedKey()) {
    host_.ShowMessage(FormatText(kWrongWordMessage));
    return;
  }
  const int before = f_.selectedKey;
  SelectPosition(hit);
  if (f_.selectedKey != before) {
    f_.decimalDisplay = false;
  }
}

void EditorView::ContentBoxClick(int x) {
  const int c = (x - kFirstColumnX) / kColumnWidth;  // toward zero: x 96 to 105 is column 0
  if (!f_.decimalDisplay) {
    PlaceCaret(f_.caretIndex, f_.caretColumn, c, TextLength());
    return;
  }
  const std::string decimal = DecimalForm(SelectedText());
  const int length = static_cast<int>(decimal.size());
  if (!PlaceCaret(f_.displayIndex, f_.caretColumn, c, length)) {
    // Back to the start of the group the click fell into; the end of the
    // form is a group boundary too.
    while (f_.displayIndex > 0 && !IsDisplayGroupStart(decimal, f_.displayIndex)) {
      --f_.displayIndex;
      f_.caretColumn = std::max(f_.caretColumn - 1, 0);
    }
  }
  f_.caretIndex =
      static_cast<int>(std::count(decimal.begin(), decimal.begin() + f_.displayIndex, ']'));
}

void EditorView::ArrowSelection(int direction) {
  if (!CanLeaveSelectedKey()) {
    f_.showWrongWord = true;
    return;
  }
  SelectPosition(NextPosition(document_.TypeCode(), direction, f_.selectedPosition));
  f_.decimalDisplay = false;
}

}  // namespace zeph
