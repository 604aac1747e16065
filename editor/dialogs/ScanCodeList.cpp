/*
 * Holds the fixed words of the scan code drop-down and finds a word's place among them. The dialog
 * fills its combo box from this list and later selects by the index found here, so the order of
 * the items ties the two together.
 */
#include "editor/dialogs/ScanCodeList.h"

#include <algorithm>

namespace zeph {

namespace {

// clang-format off
constexpr ScanCodeItemList kScanCodeItems = {
    "[F1]", "[F2]", "[F3]", "[F4]", "[F5]", "[F6]",
    "[F7]", "[F8]", "[F9]", "[F10]", "[F11]", "[F12]",
    "[ESC]", "[Backspace]", "[Tab]", "[CapsLock]", "[Enter]",
    "[Shift]", "[RightShift]", "[Ctrl]", "[RightCtrl]", "[Alt]", "[RightAlt]", "[Space]",
    "[Insert]", "[Delete]", "[Home]", "[End]", "[PageUp]", "[PageDown]",
    "[ArrowUp]", "[ArrowLeft]", "[ArrowRight]", "[ArrowDown]",
    "[NumLock]", "[ScrollLk]", "[PrintScreen]", "[PauseBreak]", "[Win]", "[RightWin]", "[Menu]",
    "[Ctrl+PauseBreak]", "[Ctrl+PrintScreen]", "[Alt+PrintScreen]",
    "[PAD0]", "[PAD1]", "[PAD2]", "[PAD3]", "[PAD4]",
    "[PAD5]", "[PAD6]", "[PAD7]", "[PAD8]", "[PAD9]",
    "[PAD+]", "[PAD-]", "[PAD*]", "[PAD/]", "[PAD.]", "[PADEnter]",
    "",
    "[SystemPower]", "[SystemSleep]", "[SystemWake]", "[Stop]", "[PlayPause]", "[Mute]",
    "[VolumeUp]", "[VolumeDown]", "[MediaSelect]", "[Mail]", "[Calculator]", "[MyComputer]",
    "[WWWSearch]", "[WWWHome]", "[WWWBack]", "[WWWForward]", "[WWWStop]", "[WWWRefresh]",
    "[WWWFavorites]",
};
// clang-format on

}  // namespace

// The array is static, so the reference stays valid for the whole run.
const ScanCodeItemList& ScanCodeItems() {
  return kScanCodeItems;
}

// Matches the whole word, brackets and case included: "[F6]" gives 5, "[f6]" gives nullopt. An
// empty word finds the blank item at index 60 and so counts as listed.
std::optional<std::size_t> ScanCodeItemIndex(std::string_view word) {
  const auto found = std::find(kScanCodeItems.begin(), kScanCodeItems.end(), word);
  if (found == kScanCodeItems.end())
    return std::nullopt;
  return static_cast<std::size_t>(found - kScanCodeItems.begin());
}

}  // namespace zeph
