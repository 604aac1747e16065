#pragma once

#include <string_view>

#include "sheet/SheetGeometry.h"
#include "sheet/TextMeasure.h"

namespace zeph {

// Every character, an ellipsis too, is 0.6 of the size wide; a font's usual
// proportions.
class FixedMeasure : public TextMeasure {
 public:
  double WidthMm(std::string_view text, double sizePt) const override {
    double chars = 0;
    for (const char c : text)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
        ++chars;
    return chars * 0.6 * sizePt * kMmPerPoint;
  }
  double AscentMm(double sizePt) const override { return 0.8 * sizePt * kMmPerPoint; }
  double DescentMm(double sizePt) const override { return 0.2 * sizePt * kMmPerPoint; }
};

}  // namespace zeph
