#include "sheet/wx/WxSheetScale.h"

#include <algorithm>
#include <cmath>

#include "sheet/SheetLayout.h"

namespace zeph {

wxPoint WxSheetScale::At(const MmPoint& point) const {
  return {origin.x + static_cast<int>(std::lround(point.x * unitsPerMm)),
          origin.y + static_cast<int>(std::lround(point.y * unitsPerMm))};
}

int WxSheetScale::Length(double mm) const {
  return std::max(1, static_cast<int>(std::lround(mm * unitsPerMm)));
}

wxFont WxSheetScale::Font(double sizePt) const {
  // sizePt points are sizePt * kMmPerPoint millimetres, that many logical
  // units, which the toolkit draws for a font of this many of its points.
  const double askedPt = sizePt * kMmPerPoint * unitsPerMm * 72.0 / screenPpi;
  wxFont font(wxFontInfo(static_cast<float>(askedPt))
                  .Family(wxFONTFAMILY_SWISS)
                  .FaceName(kSheetFontFamily));
  if (!font.IsOk())
    font = wxFont(wxFontInfo(static_cast<float>(askedPt)).Family(wxFONTFAMILY_SWISS));
  return font;
}

}  // namespace zeph
