/*
 * Checks the tables that place keys on screen and the functions that turn a mouse point into a key
 * position. Loading a layout fills parallel arrays of rectangles, legends and key numbers, indexed
 * by position and valid up to the key count. Some tests compare single entries with values taken
 * from the tables, others check rules that must hold across the models, such as keys not
 * overlapping. HitTest then searches the rectangles for a point, and SelectablePosition turns a
 * hit on the Enter arm into the Enter key itself.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "LoadedLayout.h"
#include "models/KeyLayout.h"
#include "models/KeyboardModel.h"

namespace zeph {
namespace {

// The layout's count and the catalogue's must agree, because other code loops over positions using
// either of the two.
TEST(KeyLayout, LoadLayoutTakesTheKeyCountFromTheCatalogue) {
  for (const KeyboardModel& model : ModelCatalogue()) {
    EXPECT_EQ(Loaded(model.typeCode).keyCount, model.keyCount) << model.name;
  }
}

// Entries at run boundaries, read off the layout tables by hand.
struct Entry {
  int typeCode;
  int position;
  KeyRect rect;
  const char* legend;
  // The key this position edits, which is unrelated to the position on most models: PX0480's
  // position 0 edits key 13. On MT0230 the two are equal.
  int keyNumber;
};

const Entry kEntries[] = {
    {kPx0480, 0, {55, 140, 27, 25}, "`", 13},
    {kPx0480, 13, {445, 140, 27, 25}, "\\", 87},
    {kPx0480, 14, {475, 140, 27, 25}, "BS", 110},
    {kPx0480, 15, {55, 170, 44, 25}, "Tab", 100},
    {kPx0480, 28, {462, 170, 40, 30}, "", 28},
    {kPx0480, 40, {415, 200, 27, 25}, "\"", 71},
    {kPx0480, 41, {445, 200, 57, 25}, "Enter", 51},
    {kPx0480, 57, {175, 260, 207, 25}, "Space", 68},
    {kPx0480, 61, {475, 260, 27, 25}, "Ctl", 40},
    {kPx0480, 76, {575, 260, 27, 25}, "CR", 76},
    {kPx0480, 91, {475, 95, 27, 25}, "F14", 54},
    {kPx0480, 94, {575, 95, 27, 25}, "F17", 38},
    {kPx0480, 110, {675, 50, 27, 25}, "K16", 95},
    {kPx0480, 113, {675, 80, 27, 25}, "K19", 24},
    {kPx0480, 122, {675, 170, 27, 25}, "K28", 109},
    {kPx0480, 123, {55, 50, 57, 25}, "KeyLock", 160},
    {kPx0410, 0, {80, 140, 27, 25}, "`", 11},
    {kPx0410, 28, {487, 170, 40, 30}, "", 81},
    {kPx0410, 41, {470, 200, 57, 25}, "Enter", 81},
    {kPx0410, 66, {620, 260, 27, 25}, ".", 52},
    {kPx0410, 71, {650, 230, 27, 55}, "CR", 123},
    {kPx0410, 78, {650, 170, 27, 55}, "+", 95},
    {kPx0410, 82, {650, 140, 27, 25}, "-", 109},
    {kPx0410, 97, {500, 110, 27, 25}, "F14", 126},
    {kPx0410, 116, {500, 80, 27, 25}, "F33", 9},
    {kPx0410, 120, {650, 80, 27, 25}, "F37", 125},
    {kPx0410, 121, {620, 50, 57, 25}, "KeyLock", 160},
    {kPx0420, 0, {52, 140, 27, 25}, "`", 140},
    {kPx0420, 28, {459, 170, 40, 30}, "", 14},
    {kPx0420, 41, {442, 200, 57, 25}, "Enter", 14},
    {kPx0420, 65, {592, 260, 27, 25}, "0", 1},
    {kPx0420, 66, {652, 260, 27, 25}, ".", 52},
    {kPx0420, 68, {592, 230, 27, 25}, "1", 58},
    {kPx0420, 69, {622, 230, 27, 25}, "2", 97},
    {kPx0420, 80, {652, 170, 27, 25}, "9", 127},
    {kPx0420, 81, {682, 170, 27, 55}, "+", 16},
    {kPx0420, 110, {682, 110, 27, 25}, "F21", 137},
    {kPx0420, 132, {682, 80, 27, 25}, "F43", 109},
    {kPx0420, 133, {652, 50, 57, 25}, "KeyLock", 160},
    {kMt0250, 0, {100, 95, 35, 30}, "L11", 57},
    {kMt0250, 6, {370, 95, 45, 30}, "M21", 55},
    {kMt0250, 12, {620, 95, 35, 30}, "X11", 49},
    {kMt0250, 26, {620, 135, 35, 30}, "X12", 65},
    {kMt0250, 59, {340, 255, 35, 30}, "00", 127},
    {kMt0250, 65, {580, 255, 35, 30}, "R55", 114},
    {kMt0250, 66, {100, 55, 75, 30}, "KeyLock", 113},
    {kMt0240, 5, {565, 130, 69, 30}, "K06", 110},
    {kMt0240, 6, {100, 180, 35, 30}, "K07", 121},
    {kMt0240, 16, {600, 180, 35, 30}, "K17", 116},
    {kMt0260, 16, {600, 180, 35, 30}, "K17", 116},
    {kMt0260, 17, {400, 130, 35, 30}, "K18", 111},
    {kMt0260, 21, {600, 130, 35, 30}, "K22", 100},
    {kMt0230, 0, {50, 50, 25, 25}, "A1", 0},
    {kMt0230, 7, {50, 260, 25, 25}, "A8", 7},
    {kMt0230, 8, {80, 50, 25, 25}, "B1", 8},
    {kMt0230, 100, {410, 170, 25, 25}, "M5", 100},
    {kMt0230, 175, {680, 260, 25, 25}, "V8", 175},
};

TEST(KeyLayout, EntriesAtRunBoundariesMatchTheTables) {
  for (const Entry& e : kEntries) {
    // Names the model and position in the failure output, as the comparisons below show bare
    // numbers.
    SCOPED_TRACE(std::string(ModelForTypeCode(e.typeCode).name) + " position " +
                 std::to_string(e.position));
    const KeyLayout layout = Loaded(e.typeCode);
    const KeyRect& r = layout.rect[static_cast<std::size_t>(e.position)];
    EXPECT_EQ(r.left, e.rect.left);
    EXPECT_EQ(r.top, e.rect.top);
    EXPECT_EQ(r.width, e.rect.width);
    EXPECT_EQ(r.height, e.rect.height);
    EXPECT_EQ(layout.legend[static_cast<std::size_t>(e.position)], e.legend);
    EXPECT_EQ(layout.keyNumber[static_cast<std::size_t>(e.position)], e.keyNumber);
  }
}

// The comparisons are strict, so keys that merely touch do not overlap. PX0480 needs this: its
// Enter arm spans 170 to 200 vertically and the Enter key starts at 200, so 200 < 200 is false and
// the pair passes although they share columns.
bool Overlap(const KeyRect& a, const KeyRect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// A slip in a run's left, top, step or size shows up as two keys drawn over
// each other or as a key without area.
TEST(KeyLayout, KeysHaveAreaAndNeverOverlap) {
  for (const KeyboardModel& model : ModelCatalogue()) {
    SCOPED_TRACE(model.name);
    const KeyLayout layout = Loaded(model.typeCode);
    for (int p = 0; p < layout.keyCount; ++p) {
      const KeyRect& a = layout.rect[static_cast<std::size_t>(p)];
      EXPECT_GT(a.width, 0) << p;
      EXPECT_GT(a.height, 0) << p;
      // Seven characters is the length of "KeyLock", the longest legend.
      EXPECT_LE(layout.legend[static_cast<std::size_t>(p)].size(), 7u) << p;
      // Starting at p + 1 visits each pair once, which is enough because Overlap gives the same
      // answer with its arguments swapped.
      for (int q = p + 1; q < layout.keyCount; ++q) {
        EXPECT_FALSE(Overlap(a, layout.rect[static_cast<std::size_t>(q)])) << p << " and " << q;
      }
    }
  }
}

// Every key number is a template key and edits one position only; the Enter
// arm is the one exception, sharing the Enter key's number except on PX0480.
TEST(KeyLayout, KeyNumbersAreTemplateKeysUsedOnce) {
  for (const KeyboardModel& model : ModelCatalogue()) {
    SCOPED_TRACE(model.name);
    const KeyLayout layout = Loaded(model.typeCode);
    std::set<int> seen;
    for (int p = 0; p < layout.keyCount; ++p) {
      const int key = layout.keyNumber[static_cast<std::size_t>(p)];
      EXPECT_GE(key, 0) << p;
      EXPECT_LT(key, kKeyCount) << p;
      // The arm's number has been range-checked above but stays out of the set, since on PX0410 it
      // is the Enter key's number and would be reported as a duplicate.
      if (IsPcStyle(model.typeCode) && p == kEnterArmPosition) {
        continue;
      }
      // insert reports false in second when the number is already in the set, which means that an
      // earlier position edits the same key.
      EXPECT_TRUE(seen.insert(key).second) << "key " << key << " again at " << p;
    }
  }
  const KeyLayout px0480 = Loaded(kPx0480);
  EXPECT_EQ(px0480.keyNumber[kEnterArmPosition], kEnterArmPosition);
  // On PX0410, for example, positions 28 and 41 both carry key 81, so editing either one changes
  // the same key.
  for (int code : {kPx0410, kPx0420}) {
    const KeyLayout layout = Loaded(code);
    EXPECT_EQ(layout.keyNumber[kEnterArmPosition], layout.keyNumber[kEnterPosition]);
  }
}

// The ban holds for PX0480 alone; elsewhere 121 is an ordinary key number, as for K07 on MT0240.
TEST(KeyLayout, Px0480GivesTheMirrorKeyNoPosition) {
  const KeyLayout layout = Loaded(kPx0480);
  for (int p = 0; p < layout.keyCount; ++p) {
    EXPECT_NE(layout.keyNumber[static_cast<std::size_t>(p)], 121) << p;
  }
}

// Positions run down the columns, eight keys to each. Position 100 is column 12, row 4, so its
// left is 50 + 360 = 410, its top 50 + 120 = 170 and its legend "M5".
TEST(KeyLayout, Mt0230FollowsItsGridRule) {
  const KeyLayout layout = Loaded(kMt0230);
  for (int p = 0; p < kKeyCount; ++p) {
    const int column = p / 8;
    const int row = p % 8;
    const KeyRect& r = layout.rect[static_cast<std::size_t>(p)];
    EXPECT_EQ(r.left, 50 + 30 * column) << p;
    EXPECT_EQ(r.top, 50 + 30 * row) << p;
    EXPECT_EQ(layout.keyNumber[static_cast<std::size_t>(p)], p);
    // Braces with two chars build a two-character string. The casts are required, because the sums
    // are ints and braces do not allow narrowing them to char.
    const std::string legend{static_cast<char>('A' + column), static_cast<char>('1' + row)};
    EXPECT_EQ(layout.legend[static_cast<std::size_t>(p)], legend);
  }
}

// BuildKeyNumbers takes its limit from layout.keyCount, so the count must be set before the call.
// With a count of 10 it writes entries 0 to 9, and the -1 filled in beforehand shows that entry 10
// was left alone.
TEST(KeyLayout, Mt0230KeyNumbersStopAtTheKeyCountAlreadySet) {
  KeyLayout layout;
  layout.keyNumber.fill(-1);
  layout.keyCount = 10;
  BuildKeyNumbers(kMt0230, layout);
  EXPECT_EQ(layout.keyNumber[9], 9);
  EXPECT_EQ(layout.keyNumber[10], -1);
}

TEST(KeyLayout, UnknownCodesGetPx0480Tables) {
  const KeyLayout expected = Loaded(kPx0480);
  // 2012 and 2020 lie directly outside the known codes 2013 to 2019, where a range check that is
  // off by one would show.
  for (int code : {0, 2012, 2020}) {
    SCOPED_TRACE(code);
    const KeyLayout layout = Loaded(code);
    // An ASSERT, because comparing positions one by one makes sense only once both layouts have
    // the same length.
    ASSERT_EQ(layout.keyCount, expected.keyCount);
    for (int p = 0; p < layout.keyCount; ++p) {
      const auto i = static_cast<std::size_t>(p);
      EXPECT_EQ(layout.legend[i], expected.legend[i]);
      EXPECT_EQ(layout.keyNumber[i], expected.keyNumber[i]);
      EXPECT_EQ(layout.rect[i].left, expected.rect[i].left);
      EXPECT_EQ(layout.rect[i].top, expected.rect[i].top);
    }
  }
}

// This relies on keys not overlapping: if an earlier key covered a later key's centre, HitTest
// would return the earlier position.
TEST(HitTest, CentreOfEveryKeyHitsItsPosition) {
  for (const KeyboardModel& model : ModelCatalogue()) {
    SCOPED_TRACE(model.name);
    const KeyLayout layout = Loaded(model.typeCode);
    for (int p = 0; p < layout.keyCount; ++p) {
      const KeyRect& r = layout.rect[static_cast<std::size_t>(p)];
      EXPECT_EQ(HitTest(layout, r.left + r.width / 2, r.top + r.height / 2), p);
    }
  }
}

// All four edges are excluded. The key spans x from 10 to 40 and y from 20 to 60, so the hits run
// from (11, 21) to (39, 59), while points on a side or corner give -1.
TEST(HitTest, TheFrameBelongsToNoKey) {
  KeyLayout layout;
  layout.keyCount = 1;
  layout.rect[0] = {10, 20, 30, 40};
  EXPECT_EQ(HitTest(layout, 11, 21), 0);
  EXPECT_EQ(HitTest(layout, 39, 59), 0);
  const struct {
    int x;
    int y;
  } frame[] = {{10, 30}, {40, 30}, {20, 20}, {20, 60}, {10, 20}, {40, 60}};
  for (const auto& point : frame) {
    EXPECT_EQ(HitTest(layout, point.x, point.y), -1) << point.x << "," << point.y;
  }
}

// The point (60, 60) lies in both position 1 and position 2, and the lower position is returned.
// The point (45, 45) lies only in position 2, which shows that the search goes on past keys that
// miss.
TEST(HitTest, FirstPositionInLayoutOrderWins) {
  KeyLayout layout;
  layout.keyCount = 3;
  layout.rect[0] = {0, 0, 10, 10};
  layout.rect[1] = {50, 50, 100, 100};
  layout.rect[2] = {40, 40, 100, 100};
  EXPECT_EQ(HitTest(layout, 60, 60), 1);
  EXPECT_EQ(HitTest(layout, 45, 45), 2);
}

// Switching to a smaller model leaves the bigger model's entries behind the key
// count; they must never be hit.
TEST(HitTest, EntriesBeyondTheKeyCountAreNeverHit) {
  KeyLayout layout;
  // Both loads must go into the same object, since a layout built afresh would hold no leftovers
  // from the bigger model.
  LoadLayout(kPx0420, layout);
  LoadLayout(kMt0240, layout);
  const KeyRect stale = layout.rect[133];  // PX0420's KeyLock, left behind
  // Confirms that the old rectangle is still there. If loading cleared the unused entries, the
  // miss below would prove nothing.
  ASSERT_EQ(stale.left, 652);
  EXPECT_EQ(HitTest(layout, stale.left + 5, stale.top + 5), -1);

  layout.keyCount = 1000;  // a count beyond the arrays reads no further than them
  EXPECT_EQ(HitTest(layout, 1000, 1000), -1);
}

TEST(HitTest, ClickOnTheEnterArmSelectsEnter) {
  for (int code : {kPx0480, kPx0410, kPx0420}) {
    SCOPED_TRACE(code);
    const KeyLayout layout = Loaded(code);
    const KeyRect& arm = layout.rect[kEnterArmPosition];
    // Two units below the arm's top is inside the arm, whose area ends where the Enter key begins,
    // so HitTest must report the arm itself. Mapping it to Enter is a separate step that callers
    // have to make.
    const int hit = HitTest(layout, arm.left + arm.width / 2, arm.top + 2);
    EXPECT_EQ(hit, kEnterArmPosition);
    EXPECT_EQ(SelectablePosition(code, hit), kEnterPosition);
  }
  // On grid layouts position 28 is an ordinary key.
  EXPECT_EQ(SelectablePosition(kMt0230, kEnterArmPosition), kEnterArmPosition);
  EXPECT_EQ(SelectablePosition(kMt0250, kEnterArmPosition), kEnterArmPosition);
  EXPECT_EQ(SelectablePosition(kPx0480, 27), 27);
  // An unknown code is treated like PX0480, so the arm is mapped for it as well.
  EXPECT_EQ(SelectablePosition(2020, kEnterArmPosition), kEnterPosition);
}

}  // namespace
}  // namespace zeph
