/*
 * Pins the list of scan code words offered for choice: its words, their positions and the lookup
 * from a word back to its position. Positions are written as plain numbers, so adding, removing or
 * moving an item means changing them here too.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/dialogs/ScanCodeList.h"
#include "template/KeyNotation.h"

namespace zeph {
namespace {

TEST(ScanCodeItems, EveryItemButTheOneEmptyItemIsADistinctScanWord) {
  const ScanCodeItemList& items = ScanCodeItems();
  std::set<std::string_view> seen;
  int empty = 0;
  for (const std::string_view item : items) {
    if (item.empty()) {
      ++empty;
      continue;
    }
    EXPECT_NE(FindScanWord(item), nullptr) << item;
    // insert reports false for a word already in the set, which is how a duplicate shows.
    EXPECT_TRUE(seen.insert(item).second) << item << " twice";
  }
  EXPECT_EQ(empty, 1);
}

TEST(ScanCodeItems, KeepTheListOrder) {
  const ScanCodeItemList& items = ScanCodeItems();
  for (int n = 1; n <= 12; ++n)
    EXPECT_EQ(items[n - 1], "[F" + std::to_string(n) + "]");
  // The digits fill items 44 to 53, directly before [PAD+] at 54.
  for (int n = 0; n <= 9; ++n)
    EXPECT_EQ(items[44 + n], "[PAD" + std::to_string(n) + "]");
  // The first and last item of each group.
  const std::pair<std::size_t, const char*> bounds[] = {
      {12, "[ESC]"},
      {23, "[Space]"},
      {24, "[Insert]"},
      {40, "[Menu]"},
      {41, "[Ctrl+PauseBreak]"},
      {43, "[Alt+PrintScreen]"},
      {54, "[PAD+]"},
      {59, "[PADEnter]"},
      {60, ""},
      {61, "[SystemPower]"},
      {64, "[Stop]"},
      {79, "[WWWFavorites]"},
  };
  for (const auto& [index, word] : bounds)
    EXPECT_EQ(items[index], word) << "item " << index;
}

TEST(ScanCodeItemIndex, SelectsTheListItemOfAWordAndOnlyOfOne) {
  // Item 5 is [F6], since [F1] is item 0. The empty word is a real item at 60, not a failed
  // lookup.
  EXPECT_EQ(ScanCodeItemIndex(kOfferedScanCodeWord), 5u);
  EXPECT_EQ(ScanCodeItemIndex(""), 60u);
  EXPECT_EQ(ScanCodeItemIndex("[WWWFavorites]"), 79u);
  // Words of the notation that the list leaves out, and a near miss in case.
  EXPECT_EQ(ScanCodeItemIndex("[Forward]"), std::nullopt);
  EXPECT_EQ(ScanCodeItemIndex("[A]"), std::nullopt);
  EXPECT_EQ(ScanCodeItemIndex("[f6]"), std::nullopt);
}

}  // namespace
}  // namespace zeph
