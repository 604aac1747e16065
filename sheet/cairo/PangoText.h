#pragma once

#include <pango/pangocairo.h>

#include <memory>
#include <string_view>

namespace zeph {

// Pango's objects, each released with its owner.
struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct FontDescriptionFree {
  void operator()(PangoFontDescription* description) const {
    pango_font_description_free(description);
  }
};
using PangoFontMapPtr = std::unique_ptr<PangoFontMap, GObjectUnref>;
using PangoContextPtr = std::unique_ptr<PangoContext, GObjectUnref>;
using PangoLayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;

// Text is measured and drawn in units of points: at 72 dots per inch a font
// of n points is n units high. Metrics are not hinted, so a line is as wide
// at every scale and on every surface as it was measured.
void SetSheetTextOptions(PangoContext* context);

// The sheet's font at the size, in points.
FontDescriptionPtr SheetFont(double sizePt);

// One line of text in the sheet's font; its width and baseline in points.
PangoLayoutPtr SheetTextLayout(PangoContext* context, std::string_view text, double sizePt);
double LayoutWidthPt(PangoLayout* layout);
double LayoutBaselinePt(PangoLayout* layout);

}  // namespace zeph
