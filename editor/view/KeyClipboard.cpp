/*
 * Moves whole key texts between the selected key and the caller, who owns the clipboard. Paste
 * builds the complete new text and checks it for notation and space before the document is
 * touched, so a refused paste leaves text and caret as they were.
 */
#include <algorithm>
#include <cstddef>
#include <string>

#include "editor/view/EditorView.h"
#include "editor/view/ViewGeometry.h"
#include "template/KeyCodec.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph {

std::string EditorView::CopyKey() const {
  return SelectedText();
}

std::string EditorView::CutKey() {
  // A copy, taken before ClearKey empties the text in the document.
  std::string text = SelectedText();
  if (!text.empty()) {
    CaretToStart();
    document_.ClearKey(f_.selectedKey, EditKind::Cut);
    host_.Invalidate(ViewArea::Client);
  }
  return text;
}

bool EditorView::PasteText(std::string_view text) {
  // "ab\r\n" becomes "ab"; line ends inside the text stay and face the notation check.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  if (text.empty()) {
    return false;
  }
  const int at = CaretTextOffset();
  std::string pasted = SelectedText();
  pasted.insert(static_cast<std::size_t>(at), text);
  // Byte 0 ends a key in the image: no key text holds it.
  if (pasted.find('\0') != std::string::npos || !IsValidKeyText(pasted)) {
    host_.ShowMessage(FormatText(kWrongWordMessage));
    return false;
  }
  // The space is counted over all keys, so the trial needs the full set; a result of -3 is
  // reported as 3.
  KeyTexts texts = document_.Texts();
  texts[static_cast<std::size_t>(f_.selectedKey)] = pasted;
  if (const int left = SpaceLeft(texts); left < 0) {
    host_.ShowMessage(DoesNotFitMessage(-left));
    return false;
  }
  document_.SetKeyText(f_.selectedKey, std::move(pasted), EditKind::Paste);
  // The caret after the text pasted; in the decimal display it starts over.
  if (f_.decimalDisplay) {
    CaretToStart();
  } else {
    const int length = static_cast<int>(text.size());
    f_.caretIndex = at + length;
    f_.caretColumn = std::min(f_.caretColumn + length, kContentColumns);
  }
  DeriveSelectedEntryMode();
  host_.Invalidate(ViewArea::Client);
  return true;
}

}  // namespace zeph
