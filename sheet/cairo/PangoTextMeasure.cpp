#include "sheet/cairo/PangoTextMeasure.h"

#include <memory>
#include <utility>

#include "sheet/SheetGeometry.h"
#include "sheet/cairo/PangoText.h"

namespace zeph {
namespace {

struct FontMetricsUnref {
  void operator()(PangoFontMetrics* metrics) const { pango_font_metrics_unref(metrics); }
};

// The ascent and the descent of the font at the size, in points.
std::pair<double, double> VerticalMetricsPt(PangoContext* context, double sizePt) {
  const FontDescriptionPtr font = SheetFont(sizePt);
  const std::unique_ptr<PangoFontMetrics, FontMetricsUnref> metrics(
      pango_context_get_metrics(context, font.get(), nullptr));
  return {static_cast<double>(pango_font_metrics_get_ascent(metrics.get())) / PANGO_SCALE,
          static_cast<double>(pango_font_metrics_get_descent(metrics.get())) / PANGO_SCALE};
}

}  // namespace

// A font map of its own: the default one is shared by the whole process.
struct PangoTextMeasure::Fonts {
  PangoFontMapPtr map{pango_cairo_font_map_new()};
  PangoContextPtr context{pango_font_map_create_context(map.get())};
};

PangoTextMeasure::PangoTextMeasure() : fonts_(std::make_unique<Fonts>()) {
  SetSheetTextOptions(fonts_->context.get());
}

PangoTextMeasure::~PangoTextMeasure() = default;

double PangoTextMeasure::WidthMm(std::string_view text, double sizePt) const {
  const PangoLayoutPtr layout = SheetTextLayout(fonts_->context.get(), text, sizePt);
  return LayoutWidthPt(layout.get()) * kMmPerPoint;
}

double PangoTextMeasure::AscentMm(double sizePt) const {
  return VerticalMetricsPt(fonts_->context.get(), sizePt).first * kMmPerPoint;
}

double PangoTextMeasure::DescentMm(double sizePt) const {
  return VerticalMetricsPt(fonts_->context.get(), sizePt).second * kMmPerPoint;
}

}  // namespace zeph
