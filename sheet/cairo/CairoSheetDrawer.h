#pragma once

#include "sheet/SheetLayout.h"
#include "sheet/cairo/SheetDrawing.h"

namespace zeph {

// The sheet drawn by Cairo: a PDF of one page per sheet page, its paper's
// size in points; a PNG at dpi with the pages one below the other.
DrawnSheet DrawPdfSheet(const LegendSheet& sheet);
DrawnSheet DrawPngSheet(const LegendSheet& sheet, int dpi);

}  // namespace zeph
