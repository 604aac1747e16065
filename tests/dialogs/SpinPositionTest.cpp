/*
 * Checks a number box with arrows, whose position can come from a step or from typed text. Text
 * counts only when it is a number within the range; otherwise the last valid position holds.
 * SpinBox plays the dialog's part by handing the current text to each step and showing the
 * resulting position.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/dialogs/SpinPosition.h"

namespace zeph {
namespace {

// The box as the dialog keeps it: arrows rewrite it, typing replaces it.
struct SpinBox {
  explicit SpinBox(SpinRange range) : spin(range), text(spin.Text()) {}
  void Arrow(int delta) {
    // Step receives the text as well, so a typed 75 is taken over before the arrow makes it 76.
    spin.Step(text, delta);
    text = spin.Text();
  }
  // Must stay declared before text, whose initialiser calls spin.Text().
  SpinPosition spin;
  std::string text;
};

TEST(SpinPosition, OpensAtOneAndReadsOneWhenUntouched) {
  for (const SpinRange range : {kDelayTimeRange, kShiftLevelRange}) {
    SpinBox box(range);
    EXPECT_EQ(box.text, "1");
    EXPECT_EQ(box.spin.Read(box.text), 1);
  }
}

TEST(SpinPosition, ArrowsStepAndStopAtTheEndsOfTheRange) {
  SpinBox level(kShiftLevelRange);
  level.Arrow(-1);
  EXPECT_EQ(level.text, "1");
  // Twelve steps from 1 would reach 13, but the range ends at 9.
  for (int i = 0; i < 12; ++i)
    level.Arrow(+1);
  EXPECT_EQ(level.text, "9");
  level.Arrow(-1);
  EXPECT_EQ(level.spin.Read(level.text), 8);

  SpinBox delay(kDelayTimeRange);
  delay.text = "100";
  delay.Arrow(+1);
  EXPECT_EQ(delay.text, "100");
}

TEST(SpinPosition, ATypedNumberOutsideTheRangeLeavesTheLastArrowPosition) {
  SpinBox untouched(kDelayTimeRange);
  untouched.text = "150";
  EXPECT_EQ(untouched.spin.Read(untouched.text), 1);

  SpinBox stepped(kDelayTimeRange);
  // Three steps from 1 leave the position at 4, the value each rejected text falls back to.
  for (int i = 0; i < 3; ++i)
    stepped.Arrow(+1);
  for (const char* typed : {"150", "0", "abc", "", "4294967300"}) {
    EXPECT_EQ(stepped.spin.Read(typed), 4) << '"' << typed << '"';
  }
}

TEST(SpinPosition, ATypedNumberWithinTheRangeIsReadAndTheArrowsGoOnFromIt) {
  SpinBox delay(kDelayTimeRange);
  delay.text = "50";
  EXPECT_EQ(delay.spin.Read(delay.text), 50);
  delay.text = "75";
  delay.Arrow(+1);
  EXPECT_EQ(delay.text, "76");
  // An invalid text is passed over: the arrow steps from the last valid position.
  delay.text = "x";
  delay.Arrow(-1);
  EXPECT_EQ(delay.text, "75");
}

}  // namespace
}  // namespace zeph
