/*
 * Moves the caret of the selected key's text and deletes beside it. caretIndex counts characters
 * in the plain display and groups in the decimal one, where displayIndex also holds the offset in
 * the DecimalForm. caretColumn is the place on screen, from 0 to kContentColumns. A change to one
 * of them has to keep the others in step.
 */
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "editor/view/DisplayGroups.h"
#include "editor/view/EditorView.h"
#include "editor/view/ViewGeometry.h"
#include "template/KeyNotation.h"

namespace zeph {

void EditorView::CaretToStart() {
  f_.caretIndex = 0;
  f_.displayIndex = 0;
  f_.caretColumn = 0;
}

void EditorView::CaretToEnd() {
  if (!f_.decimalDisplay) {
    f_.caretIndex = TextLength();
    f_.caretColumn = std::min(TextLength(), kContentColumns);
    return;
  }
  const int length = static_cast<int>(DecimalForm(SelectedText()).size());
  f_.caretIndex = GroupCount(SelectedText());
  f_.displayIndex = length;
  f_.caretColumn = std::min(length, kContentColumns);
}

// At column 0 the text scrolls right under the caret.
void EditorView::CaretLeft() {
  if (f_.decimalDisplay) {
    DisplayCaretBack(DecimalForm(SelectedText()));
  } else if (f_.caretColumn > 0) {
    --f_.caretColumn;
  }
  if (f_.caretIndex > 0) {
    --f_.caretIndex;
  }
}

// Goes back one place, then on to the "[" that opens the group. With groups starting at 0 and 4 of
// an 8-character form, index 8 passes 7, 6 and 5 and stops at 4. The column falls along until it
// reaches 0, while the index goes on.
void EditorView::DisplayCaretBack(const std::string& decimalForm) {
  if (f_.displayIndex > 0) {
    --f_.displayIndex;
  }
  if (f_.caretColumn > 0) {
    --f_.caretColumn;
  }
  while (f_.displayIndex > 0 && !IsDisplayGroupStart(decimalForm, f_.displayIndex)) {
    --f_.displayIndex;
    f_.caretColumn = std::max(f_.caretColumn - 1, 0);
  }
}

void EditorView::CaretRight() {
  if (!f_.decimalDisplay) {
    const int length = TextLength();
    if (f_.caretIndex < length) {
      ++f_.caretIndex;
    }
    // At kContentColumns the column stays put while the index still grows.
    if (f_.caretColumn < kContentColumns && f_.caretColumn < length) {
      ++f_.caretColumn;
    }
    return;
  }
  const std::string decimal = DecimalForm(SelectedText());
  const int length = static_cast<int>(decimal.size());
  if (f_.caretIndex < GroupCount(SelectedText())) {
    ++f_.caretIndex;
  }
  auto step = [&] {
    ++f_.displayIndex;
    if (f_.caretColumn < kContentColumns && f_.caretColumn < length) {
      ++f_.caretColumn;
    }
  };
  if (f_.displayIndex < length) {
    step();
  }
  // The end of the form counts as a group start, so the loop stops there at the latest.
  while (!IsDisplayGroupStart(decimal, f_.displayIndex)) {
    step();
  }
}

void EditorView::DeleteBeforeCaret() {
  if (f_.caretIndex == 0) {
    return;
  }
  // With the caret in column 0 the character before it is out of sight and
  // stays.
  if (f_.caretColumn > 0) {
    if (!f_.decimalDisplay) {
      const int at = CaretTextOffset();
      // Offset 3 removes one character at 2; offset 0 removes none.
      document_.DeleteText(f_.selectedKey, std::max(at - 1, 0), at > 0 ? 1 : 0);
      --f_.caretColumn;
    } else {
      std::string text = SelectedText();
      // The step back measures the old decimal form, so it comes before the group is erased.
      DisplayCaretBack(DecimalForm(text));
      EraseGroup(text, f_.caretIndex - 1);
      document_.SetKeyText(f_.selectedKey, std::move(text));
    }
    --f_.caretIndex;
  } else {
    // The mirror and the flags follow also when nothing was erased.
    document_.DeleteText(f_.selectedKey, CaretTextOffset(), 0);
  }
}

void EditorView::DeleteAtCaret() {
  if (!f_.decimalDisplay) {
    const int at = std::min(f_.caretIndex, TextLength());
    // At the end of the text the count is 0; the caret itself does not move.
    document_.DeleteText(f_.selectedKey, at, f_.caretIndex < TextLength() ? 1 : 0);
  } else {
    std::string text = SelectedText();
    EraseGroup(text, f_.caretIndex);
    document_.SetKeyText(f_.selectedKey, std::move(text));
  }
}

}  // namespace zeph
