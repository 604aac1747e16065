/*
 * Measures text by putting the scaled font on the context, asking for the extent in logical units
 * and dividing by the units per millimetre.
 */
#include "sheet/wx/WxTextMeasure.h"

#include <string>

namespace zeph {

namespace {

// A letter with the font's full height, to read its ascent and descent.
const wxString kMetricsSample = wxS("M");

}  // namespace

int AscentUnits(const wxDC& dc) {
  wxCoord width = 0;
  wxCoord height = 0;
  wxCoord descent = 0;
  dc.GetTextExtent(kMetricsSample, &width, &height, &descent);
  // The height runs from the top of the line to below the baseline: 40 units with a descent of 9
  // put the baseline 31 below the top.
  return height - descent;
}

double WxTextMeasure::WidthMm(std::string_view text, double sizePt) const {
  if (text.empty())
    return 0;
  dc_.SetFont(scale_.Font(sizePt));
  const wxSize extent = dc_.GetTextExtent(wxString::FromUTF8(text.data(), text.size()));
  return extent.x / scale_.unitsPerMm;
}

double WxTextMeasure::AscentMm(double sizePt) const {
  dc_.SetFont(scale_.Font(sizePt));
  return AscentUnits(dc_) / scale_.unitsPerMm;
}

double WxTextMeasure::DescentMm(double sizePt) const {
  dc_.SetFont(scale_.Font(sizePt));
  wxCoord width = 0;
  wxCoord height = 0;
  wxCoord descent = 0;
  dc_.GetTextExtent(kMetricsSample, &width, &height, &descent);
  return descent / scale_.unitsPerMm;
}

}  // namespace zeph
