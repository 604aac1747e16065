#pragma once

#include <string>
#include <string_view>

#include "template/KeyNotation.h"

namespace zeph {

// The positions an up-down control may take, both ends included.
struct SpinRange {
  int lower;
  int upper;
  bool Contains(int value) const { return value >= lower && value <= upper; }
};

// "Put Delay Time": tenths of a second.
constexpr SpinRange kDelayTimeRange{1, 100};
// "Put Shift Level Code".
constexpr SpinRange kShiftLevelRange{kMinShiftLevel, kMaxShiftLevel};
// Both dialogs open at this position.
constexpr int kSpinStartPosition = 1;

// An up-down control with its buddy edit box, as the delay and shift-level
// dialogs use them: the arrows step the position within the range and show it
// in the box as a decimal number; a text typed into the box counts only while
// it is a number within the range, otherwise the last valid position stands.
class SpinPosition {
 public:
  explicit SpinPosition(SpinRange range, int position = kSpinStartPosition);

  int Position() const { return position_; }
  // What the box shows for the position.
  std::string Text() const;
  // One arrow step, +1 up or -1 down, from the number in the box when it is
  // valid, else from the position; the ends of the range stop it.
  void Step(std::string_view boxText, int delta);
  // The position the control reports when the dialog closes.
  int Read(std::string_view boxText);

 private:
  void Take(std::string_view boxText);

  SpinRange range_;
  int position_;
};

}  // namespace zeph
