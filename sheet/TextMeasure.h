#pragma once

#include <string_view>

namespace zeph {

// A drawer's fonts, asked by the layout so that the text it places fits
// exactly as that drawer will draw it. Sizes are in points, answers in
// millimetres; the text is UTF-8.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual double WidthMm(std::string_view text, double sizePt) const = 0;
  // Above and below the baseline, for the font at this size.
  virtual double AscentMm(double sizePt) const = 0;
  virtual double DescentMm(double sizePt) const = 0;
};

}  // namespace zeph
