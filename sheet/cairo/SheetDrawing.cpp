/*
 * Picks the writer for the format; dpi reaches only the PNG drawer, and an SVG sheet fills in just
 * the bytes, keeping the defaults elsewhere.
 */
#include "sheet/cairo/SheetDrawing.h"

#include "sheet/cairo/CairoSheetDrawer.h"
#include "sheet/cairo/SvgSheetWriter.h"

namespace zeph {

DrawnSheet DrawSheet(const LegendSheet& sheet, SheetFormat format, int dpi) {
  switch (format) {
    case SheetFormat::Pdf:
      return DrawPdfSheet(sheet);
    case SheetFormat::Png:
      return DrawPngSheet(sheet, dpi);
    case SheetFormat::Svg:
      break;
  }
  DrawnSheet written;
  written.bytes = WriteSvgSheet(sheet);
  return written;
}

}  // namespace zeph
