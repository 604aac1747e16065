#pragma once

#include <memory>
#include <string_view>

#include "sheet/TextMeasure.h"

namespace zeph {

// The sheet's font as the Cairo drawer draws it, measured by Pango with the
// same settings, so that text laid out with it fits as it is drawn.
class PangoTextMeasure : public TextMeasure {
 public:
  PangoTextMeasure();
  ~PangoTextMeasure() override;
  double WidthMm(std::string_view text, double sizePt) const override;
  double AscentMm(double sizePt) const override;
  double DescentMm(double sizePt) const override;

 private:
  struct Fonts;
  std::unique_ptr<Fonts> fonts_;
};

}  // namespace zeph
