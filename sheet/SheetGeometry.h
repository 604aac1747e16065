#pragma once

namespace zeph {

// Lengths on paper are millimetres from the page's top left corner, y down.
struct MmPoint {
  double x = 0;
  double y = 0;
};

struct MmRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
};

constexpr double kMmPerInch = 25.4;
constexpr double kMmPerPoint = kMmPerInch / 72.0;

}  // namespace zeph
