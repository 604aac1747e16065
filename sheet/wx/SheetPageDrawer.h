#pragma once

#include <wx/dc.h>

#include "sheet/SheetLayout.h"
#include "sheet/wx/WxSheetScale.h"

namespace zeph {

// Draws one page as the layout placed it: the keys' outlines as closed
// polygons, the cut marks, the header and the keys' text with each line's
// baseline where the layout put it. In black on what the context holds.
void DrawSheetPage(wxDC& dc, const SheetPage& page, const WxSheetScale& scale);

}  // namespace zeph
