/*
 * Prepares Pango text for the sheet so that measuring and drawing agree. A context first gets the
 * shared options; each line of text then becomes a layout on that context, and its width and
 * baseline are read back from Pango's units into points.
 */
#include "sheet/cairo/PangoText.h"

#include <cairo.h>

#include "sheet/SheetLayout.h"

namespace zeph {
namespace {

constexpr double kPointsPerInch = 72.0;

struct FontOptionsDestroy {
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

}  // namespace

void SetSheetTextOptions(PangoContext* context) {
  const std::unique_ptr<cairo_font_options_t, FontOptionsDestroy> options(
      cairo_font_options_create());
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  // Pango keeps its own copy of the options, so they can be freed on return.
  pango_cairo_context_set_font_options(context, options.get());
  pango_cairo_context_set_resolution(context, kPointsPerInch);
}

FontDescriptionPtr SheetFont(double sizePt) {
  FontDescriptionPtr font(pango_font_description_new());
  pango_font_description_set_family(font.get(), kSheetFontFamily);
  // Pango sizes are whole numbers of 1/1024 point. The cast truncates, so 0.5 is added to round:
  // 7.7 pt is 7884.8 units and becomes 7885, not 7884.
  pango_font_description_set_size(font.get(), static_cast<gint>(sizePt * PANGO_SCALE + 0.5));
  return font;
}

PangoLayoutPtr SheetTextLayout(PangoContext* context, std::string_view text, double sizePt) {
  PangoLayoutPtr layout(pango_layout_new(context));
  const FontDescriptionPtr font = SheetFont(sizePt);
  pango_layout_set_font_description(layout.get(), font.get());
  // Keeps a line break inside the text from starting a second line.
  pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  return layout;
}

double LayoutWidthPt(PangoLayout* layout) {
  PangoRectangle logical{};
  pango_layout_get_extents(layout, nullptr, &logical);
  return static_cast<double>(logical.width) / PANGO_SCALE;
}

double LayoutBaselinePt(PangoLayout* layout) {
  return static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
}

}  // namespace zeph
