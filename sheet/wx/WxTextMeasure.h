#pragma once

#include <wx/dc.h>

#include "sheet/TextMeasure.h"
#include "sheet/wx/WxSheetScale.h"

namespace zeph {

// The sheet's font as this device context draws it at this scale, so that
// the layout fits the text exactly as the page drawer will draw it there.
// The context's font is changed while measuring.
class WxTextMeasure final : public TextMeasure {
 public:
  WxTextMeasure(wxDC& dc, const WxSheetScale& scale) : dc_(dc), scale_(scale) {}

  double WidthMm(std::string_view text, double sizePt) const override;
  double AscentMm(double sizePt) const override;
  double DescentMm(double sizePt) const override;

 private:
  wxDC& dc_;
  WxSheetScale scale_;
};

// Above the baseline in logical units, as the context reports it for the
// font it holds: the toolkit draws text from its top.
int AscentUnits(const wxDC& dc);

}  // namespace zeph
