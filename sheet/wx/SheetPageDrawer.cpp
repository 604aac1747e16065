/*
 * Draws a page by converting its millimetre points to logical units and passing them to the
 * toolkit. Outlines and cut marks come first, each with its own pen, and the text last, so that it
 * lies over the lines. The context keeps the last pen, brush and font set here.
 */
#include "sheet/wx/SheetPageDrawer.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <vector>

#include "sheet/wx/WxTextMeasure.h"

namespace zeph {

namespace {

void DrawLines(wxDC& dc, const std::vector<PlacedText>& lines, const WxSheetScale& scale) {
  for (const PlacedText& line : lines) {
    // Has to precede AscentUnits, which measures the font the context holds at that moment.
    dc.SetFont(scale.Font(line.sizePt));
    // The toolkit places text by its top; the layout gives the baseline.
    const wxPoint baseline = scale.At(line.baseline);
    dc.DrawText(wxString::FromUTF8(line.text), baseline.x, baseline.y - AscentUnits(dc));
  }
}

}  // namespace

void DrawSheetPage(wxDC& dc, const SheetPage& page, const WxSheetScale& scale) {
  // Without this the polygons would be filled and cover what the context already holds.
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.SetTextForeground(*wxBLACK);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

  dc.SetPen(wxPen(*wxBLACK, scale.Length(kKeyLineMm)));
  for (const SheetKey& key : page.keys) {
    std::vector<wxPoint> points;
    points.reserve(key.outline.size());
    for (const MmPoint& point : key.outline)
      points.push_back(scale.At(point));
    if (!points.empty())
      dc.DrawPolygon(static_cast<int>(points.size()), points.data());
  }

  dc.SetPen(wxPen(*wxBLACK, scale.Length(kCutMarkLineMm)));
  for (const CutMark& mark : page.cutMarks)
    dc.DrawLine(scale.At(mark.from), scale.At(mark.to));

  DrawLines(dc, page.header, scale);
  for (const SheetKey& key : page.keys)
    DrawLines(dc, key.text.lines, scale);
}

}  // namespace zeph
