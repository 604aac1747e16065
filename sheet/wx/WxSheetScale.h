#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>

#include "sheet/SheetGeometry.h"

namespace zeph {

// How millimetres on paper become a device context's logical units: so many
// units per millimetre, the paper's top left corner at origin. The toolkit
// draws a font's points as if one logical unit were one pixel of the screen
// (screenPpi to the inch), so a font is asked at a size that makes its points
// real points at this scale.
struct WxSheetScale {
  double unitsPerMm = 1;
  wxPoint origin;
  double screenPpi = 96;

  wxPoint At(const MmPoint& point) const;
  // A length in logical units, never below one unit.
  int Length(double mm) const;
  // The sheet's font at sizePt real points: kSheetFontFamily, else the
  // toolkit's sans serif.
  wxFont Font(double sizePt) const;
};

}  // namespace zeph
