#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zeph {

// "Input Scan Code": the word the dialog shows when it opens.
constexpr std::string_view kOfferedScanCodeWord = "[F6]";

constexpr std::size_t kScanCodeItemCount = 80;
using ScanCodeItemList = std::array<std::string_view, kScanCodeItemCount>;

// The words of the dialog's drop-down list, in list order; one item is empty.
const ScanCodeItemList& ScanCodeItems();

// The list item a word selects when the dialog opens; nullopt when the word is
// not in the list and is shown as the combo box's text instead.
std::optional<std::size_t> ScanCodeItemIndex(std::string_view word);

}  // namespace zeph
