/*
 * Draws a laid-out sheet with Cairo into bytes held in memory, as a PDF with one page per sheet
 * page or as one PNG with the pages stacked from top to bottom. Both ways set the scale so that
 * DrawPage can work in millimetres, and both have AppendBytes fill the result's string. Cairo
 * keeps a context's first error, so the status is read once after drawing and again after the
 * output is written.
 */
#include "sheet/cairo/CairoSheetDrawer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "sheet/SheetGeometry.h"
#include "sheet/cairo/PangoText.h"

namespace zeph {
namespace {

struct SurfaceDestroy {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;
using CairoPtr = std::unique_ptr<cairo_t, ContextDestroy>;

// Cairo's stream writer: appends to the string it is given.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

DrawnSheet Failed(cairo_status_t status) {
  DrawnSheet drawn;
  drawn.error = SheetDrawError::Drawing;
  drawn.cause = cairo_status_to_string(status);
  return drawn;
}

void DrawText(cairo_t* cr, PangoContext* text, const PlacedText& placed) {
  const PangoLayoutPtr layout = SheetTextLayout(text, placed.text, placed.sizePt);
  cairo_save(cr);
  // From millimetres to the points the text was measured in, the origin at
  // the left end of the baseline.
  cairo_translate(cr, placed.baseline.x, placed.baseline.y);
  cairo_scale(cr, kMmPerPoint, kMmPerPoint);
  // Pango places a layout by its top, so it is moved up by the baseline's depth to put the
  // baseline at the origin.
  cairo_move_to(cr, 0, -LayoutBaselinePt(layout.get()));
  pango_cairo_update_layout(cr, layout.get());
  pango_cairo_show_layout(cr, layout.get());
  cairo_restore(cr);
}

// One page in millimetres from its top left corner, black on what is there.
void DrawPage(cairo_t* cr, const SheetPage& page) {
  const PangoContextPtr text(pango_cairo_create_context(cr));
  SetSheetTextOptions(text.get());
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  for (const PlacedText& line : page.header)
    DrawText(cr, text.get(), line);
  cairo_set_line_width(cr, kKeyLineMm);
  for (const SheetKey& key : page.keys) {
    if (!key.outline.empty()) {
      // On an empty path the first cairo_line_to acts as a move; a current point left over would
      // be joined to the outline.
      cairo_new_path(cr);
      for (const MmPoint& point : key.outline)
        cairo_line_to(cr, point.x, point.y);
      cairo_close_path(cr);
      cairo_stroke(cr);
    }
    for (const PlacedText& line : key.text.lines)
      DrawText(cr, text.get(), line);
  }
  cairo_set_line_width(cr, kCutMarkLineMm);
  for (const CutMark& mark : page.cutMarks) {
    cairo_move_to(cr, mark.from.x, mark.from.y);
    cairo_line_to(cr, mark.to.x, mark.to.y);
    cairo_stroke(cr);
  }
}

}  // namespace

DrawnSheet DrawPdfSheet(const LegendSheet& sheet) {
  // Declared before the surface so that it outlives it: on an early return the surface may still
  // write to these bytes while it closes.
  DrawnSheet drawn;
  // A PDF surface takes its size in points: 210 mm becomes about 595.3.
  SurfacePtr surface(cairo_pdf_surface_create_for_stream(
      AppendBytes, &drawn.bytes, sheet.paper.x / kMmPerPoint, sheet.paper.y / kMmPerPoint));
  CairoPtr cr(cairo_create(surface.get()));
  cairo_scale(cr.get(), 1 / kMmPerPoint, 1 / kMmPerPoint);
  for (const SheetPage& page : sheet.pages) {
    DrawPage(cr.get(), page);
    cairo_show_page(cr.get());
  }
  if (const cairo_status_t status = cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS)
    return Failed(status);
  cr.reset();
  // Finishing writes the rest of the PDF, so the bytes are complete only after this.
  cairo_surface_finish(surface.get());
  if (const cairo_status_t status = cairo_surface_status(surface.get());
      status != CAIRO_STATUS_SUCCESS)
    return Failed(status);
  return drawn;
}

DrawnSheet DrawPngSheet(const LegendSheet& sheet, int dpi) {
  const double pxPerMm = dpi / kMmPerInch;
  // Rounded to whole pixels: 210 mm at 300 dpi is 2480.3, so 2480.
  const long pageWidthPx = std::lround(sheet.paper.x * pxPerMm);
  const long pageHeightPx = std::lround(sheet.paper.y * pxPerMm);
  const long heightPx = pageHeightPx * static_cast<long>(sheet.pages.size());
  // Checked before the surface is made; the refusal reports the size that was asked for, capped to
  // what an int holds.
  if (pageWidthPx > kMaxSheetPixels || heightPx > kMaxSheetPixels) {
    DrawnSheet refused;
    refused.error = SheetDrawError::TooLarge;
    refused.widthPx =
        static_cast<int>(std::min<long>(pageWidthPx, std::numeric_limits<int>::max()));
    refused.heightPx = static_cast<int>(std::min<long>(heightPx, std::numeric_limits<int>::max()));
    return refused;
  }
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(pageWidthPx),
                                                static_cast<int>(heightPx)));
  CairoPtr cr(cairo_create(surface.get()));
  // A new RGB24 image starts out black, and DrawPage draws only in black.
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  for (std::size_t k = 0; k < sheet.pages.size(); ++k) {
    cairo_save(cr.get());
    // Shifted before scaling, so the offset counts in pixels and each page starts on a whole row:
    // at 3508 pixels a page, the third starts at row 7016.
    cairo_translate(cr.get(), 0, static_cast<double>(k) * static_cast<double>(pageHeightPx));
    cairo_scale(cr.get(), pxPerMm, pxPerMm);
    DrawPage(cr.get(), sheet.pages[k]);
    cairo_restore(cr.get());
  }
  if (const cairo_status_t status = cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS)
    return Failed(status);
  cr.reset();
  DrawnSheet drawn;
  drawn.widthPx = static_cast<int>(pageWidthPx);
  drawn.heightPx = static_cast<int>(heightPx);
  if (const cairo_status_t status =
          cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &drawn.bytes);
      status != CAIRO_STATUS_SUCCESS)
    return Failed(status);
  return drawn;
}

}  // namespace zeph
