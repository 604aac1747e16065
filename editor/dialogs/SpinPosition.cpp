/*
 * Tracks an up-down control's position. Step and Read both take in the box's text first, so a
 * valid typed number replaces the stored position before it is stepped or reported.
 */
#include "editor/dialogs/SpinPosition.h"

#include <algorithm>

#include "editor/dialogs/IntegerText.h"

namespace zeph {

SpinPosition::SpinPosition(SpinRange range, int position)
    : range_(range), position_(std::clamp(position, range.lower, range.upper)) {}

std::string SpinPosition::Text() const {
  return std::to_string(position_);
}

void SpinPosition::Step(std::string_view boxText, int delta) {
  Take(boxText);
  // With range 1 to 100 and position 7, a box holding "250" is ignored and a step up gives 8.
  position_ = std::clamp(position_ + delta, range_.lower, range_.upper);
}

int SpinPosition::Read(std::string_view boxText) {
  Take(boxText);
  return position_;
}

void SpinPosition::Take(std::string_view boxText) {
  const std::optional<int> typed = ParseInteger(boxText);
  if (typed && range_.Contains(*typed))
    position_ = *typed;
}

}  // namespace zeph
