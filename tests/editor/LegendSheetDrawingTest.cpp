// The legend sheet drawn with the toolkit on a bitmap: text at its real size
// with its baseline where the layout put it, closed outlines, cut marks, and
// the printout's millimetre 0 at the paper's corner.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>

#include "models/KeyLayout.h"
#include "sheet/SheetLayout.h"
#include "sheet/wx/LegendPrintout.h"
#include "sheet/wx/SheetPageDrawer.h"
#include "sheet/wx/WxTextMeasure.h"

namespace zeph::test {
namespace {

bool Dark(const wxImage& picture, int x, int y) {
  return picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 3 * 160;
}
// Any dark pixel within a pixel of the point: lines are thin.
bool DarkNear(const wxImage& picture, wxPoint at) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (Dark(picture, at.x + dx, at.y + dy))
        return true;
  return false;
}

// A white bitmap a page is drawn on.
class Canvas {
 public:
  Canvas(int width, int height) : bitmap_(width, height, 24) {
    dc_.SelectObject(bitmap_);
    dc_.SetBackground(*wxWHITE_BRUSH);
    dc_.Clear();
  }
  wxMemoryDC& Dc() { return dc_; }
  wxImage Picture() {
    dc_.SelectObject(wxNullBitmap);
    return bitmap_.ConvertToImage();
  }

 private:
  wxBitmap bitmap_;
  wxMemoryDC dc_;
};

double ScreenPpi() {
  return wxDisplay().GetPPI().y;
}

// At the screen's own scale and at a printer's many units per millimetre,
// the sheet's font is its size in real points: DejaVu Sans is 1.164 of its
// size from ascent to descent, and a text twice as long is twice as wide.
TEST(WxSheetDrawing, TheMeasuredFontHasItsSizeInRealPointsAtEveryScale) {
  for (const double unitsPerMm : {ScreenPpi() / kMmPerInch, 600 / kMmPerInch}) {
    SCOPED_TRACE(unitsPerMm);
    Canvas canvas(10, 10);
    WxSheetScale scale;
    scale.unitsPerMm = unitsPerMm;
    scale.screenPpi = ScreenPpi();
    const WxTextMeasure measure(canvas.Dc(), scale);
    for (const double sizePt : {6.0, 10.0}) {
      const double heightMm = measure.AscentMm(sizePt) + measure.DescentMm(sizePt);
      // Within a twentieth, and the rounding to whole units of the context.
      const double expectedMm = 1.164 * sizePt * kMmPerPoint;
      EXPECT_NEAR(heightMm, expectedMm, 0.05 * expectedMm + 1.5 / unitsPerMm) << sizePt;
      EXPECT_GT(measure.DescentMm(sizePt), 0);
      EXPECT_NEAR(measure.WidthMm("HHHHHHHH", sizePt), 2 * measure.WidthMm("HHHH", sizePt),
                  2 / unitsPerMm);
    }
    EXPECT_EQ(measure.WidthMm("", 10), 0);
  }
}

TEST(WxSheetDrawing, APageIsDrawnWhereTheLayoutPlacedItsParts) {
  SheetPage page;
  // An "H" at 10 pt: its ink sits on the baseline and starts near its left end.
  page.header.push_back({"H", {5, 8}, 10});
  // The L-shaped Enter key: six points, the last edge closing it.
  SheetKey enter;
  enter.outline = {{10, 2}, {18, 2}, {18, 12}, {12, 12}, {12, 6}, {10, 6}};
  page.keys.push_back(enter);
  page.cutMarks.push_back({{2, 16}, {8, 16}});

  Canvas canvas(200, 200);
  WxSheetScale scale;
  scale.unitsPerMm = 10;
  scale.screenPpi = ScreenPpi();
  DrawSheetPage(canvas.Dc(), page, scale);
  const wxImage picture = canvas.Picture();

  int inkLeft = 200, inkBottom = -1;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 95; ++x)
      if (Dark(picture, x, y)) {
        inkLeft = std::min(inkLeft, x);
        inkBottom = std::max(inkBottom, y);
      }
  EXPECT_NEAR(inkBottom, 80, 1.5) << "the baseline is at 8 mm";
  EXPECT_GE(inkLeft, 50);
  EXPECT_LE(inkLeft, 57);

  // Every edge of the outline, the closing one (10,6)-(10,2) too; the inside
  // is not filled.
  for (const wxPoint at : {wxPoint(140, 20), wxPoint(180, 70), wxPoint(150, 120), wxPoint(120, 90),
                           wxPoint(110, 60), wxPoint(100, 40)})
    EXPECT_TRUE(DarkNear(picture, at)) << at.x << "," << at.y;
  EXPECT_FALSE(Dark(picture, 150, 50));
  EXPECT_TRUE(DarkNear(picture, {50, 160})) << "the cut mark";
}

void DrawFirstPageAndCheckACorner(double shown) {
  constexpr int kMargin = 50;  // printer pixels, 5 mm at 10 to the millimetre
  const MmPoint paper = PaperSize(Paper::A4, false);
  const int paperWidth = static_cast<int>(paper.x * 10);
  const int paperHeight = static_cast<int>(paper.y * 10);
  Canvas canvas(static_cast<int>((paperWidth - 2 * kMargin) * shown),
                static_cast<int>((paperHeight - 2 * kMargin) * shown));

  SheetSource source;
  source.typeCode = 2013;
  source.modelName = "PX0480";
  source.templateName = "shop.tpl";
  source.date = "2024-01-31";
  LoadLayout(2013, source.layout);
  LegendPrintout printout("sheet", source, SheetOptions());
  printout.SetDC(&canvas.Dc());
  printout.SetPPIPrinter(254, 254);
  printout.SetPPIScreen(static_cast<int>(ScreenPpi()), static_cast<int>(ScreenPpi()));
  printout.SetPageSizePixels(paperWidth - 2 * kMargin, paperHeight - 2 * kMargin);
  printout.SetPaperRectPixels(wxRect(-kMargin, -kMargin, paperWidth, paperHeight));
  printout.SetPageSizeMM(static_cast<int>(paper.x), static_cast<int>(paper.y));

  printout.OnPreparePrinting();
  ASSERT_EQ(printout.Result().error, "");
  const std::size_t pages = printout.Result().sheet.pages.size();
  ASSERT_GT(pages, 1u);
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  printout.GetPageInfo(&minPage, &maxPage, &from, &to);
  EXPECT_EQ(minPage, 1);
  EXPECT_EQ(maxPage, static_cast<int>(pages));
  EXPECT_TRUE(printout.HasPage(maxPage));
  EXPECT_FALSE(printout.HasPage(maxPage + 1));
  EXPECT_FALSE(printout.OnPrintPage(maxPage + 1));

  ASSERT_TRUE(printout.OnPrintPage(1));
  const wxImage picture = canvas.Picture();
  const SheetKey& key = printout.Result().sheet.pages[0].keys[0];
  const MmPoint corner = key.outline[0];
  const MmPoint middleOfTop = {(key.outline[0].x + key.outline[1].x) / 2, key.outline[0].y};
  for (const MmPoint& point : {corner, middleOfTop}) {
    const wxPoint at(static_cast<int>(std::lround((point.x * 10 - kMargin) * shown)),
                     static_cast<int>(std::lround((point.y * 10 - kMargin) * shown)));
    EXPECT_TRUE(DarkNear(picture, at)) << point.x << " mm, " << point.y << " mm";
  }
}

// A printer whose printable area starts 5 mm into the paper: the sheet's
// millimetre 0 is still the paper's corner, 5 mm before the context's. The
// preview draws the same page on a smaller context.
TEST(WxSheetDrawing, ThePrintoutPlacesMillimetreZeroAtThePapersCorner) {
  for (const double shown : {1.0, 0.5}) {
    SCOPED_TRACE(shown);
    DrawFirstPageAndCheckACorner(shown);
  }
}

}  // namespace
}  // namespace zeph::test
