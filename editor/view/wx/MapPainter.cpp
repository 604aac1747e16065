#include "editor/view/wx/MapPainter.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <utility>

#include "document/TemplateDocument.h"
#include "editor/view/wx/KeyColour.h"
#include "editor/view/wx/OemText.h"
#include "models/KeyboardModel.h"

namespace {

// The map's frame: black inside, white outside; every key lies within it.
constexpr int kFrameLeft = 30;
constexpr int kFrameTop = 20;
constexpr int kFrameRight = 730;
constexpr int kFrameBottom = 300;

// The kept picture reaches from inside the picture's outer frame down to just
// above the key information's first line (y 310), with room for legends that
// stand out of their keys.
constexpr int kAreaLeft = 1;
constexpr int kAreaTop = 1;
constexpr int kAreaRight = 758;
constexpr int kAreaBottom = 308;

// The top edge of the PC-style Enter key stops short of its upper arm.
constexpr int kEnterArmWidth = 40;
constexpr int kEnterArmWidthOutsideCatalogue = 38;

// How far a key's ink may reach beyond its edges (the selected key's
// two-pixel pen, its round ends and their smoothing) and beyond its legend's
// text box (glyphs leaning over it). Too much only redraws more keys.
constexpr int kLineReach = 3;
constexpr int kTextReach = 3;

void DrawOutline(wxDC& dc, int left, int top, int right, int bottom) {
  dc.DrawLine(left, top, right, top);
  dc.DrawLine(right, top, right, bottom);
  dc.DrawLine(right, bottom, left, bottom);
  dc.DrawLine(left, bottom, left, top);
}

bool SameRect(const zeph::KeyRect& a, const zeph::KeyRect& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

}  // namespace

wxRect MapPainter::Area() {
  return wxRect(wxPoint(kAreaLeft, kAreaTop), wxPoint(kAreaRight, kAreaBottom));
}

MapPainter::Shown MapPainter::WhatIsShown(const zeph::TemplateDocument& document,
                                          int selectedPosition, const wxFont& font) {
  const zeph::KeyLayout& layout = document.Layout();
  Shown shown;
  shown.typeCode = document.TypeCode();
  shown.selected = selectedPosition;
  shown.font = font;
  const auto count = static_cast<std::size_t>(layout.keyCount);
  shown.rects.assign(layout.rect.begin(), layout.rect.begin() + count);
  shown.legends.assign(layout.legend.begin(), layout.legend.begin() + count);
  shown.states.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    shown.states.push_back(zeph::KeyStateOf(document, layout.keyNumber[i]));
  return shown;
}

bool MapPainter::SameLayout(const Shown& a, const Shown& b) {
  return a.typeCode == b.typeCode && a.font == b.font && a.legends == b.legends &&
         std::equal(a.rects.begin(), a.rects.end(), b.rects.begin(), b.rects.end(), SameRect);
}

std::vector<int> MapPainter::ChangedKeys(const Shown& before, const Shown& after) {
  std::vector<int> changed;
  const int count = static_cast<int>(after.states.size());
  for (int i = 0; i < count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const bool selection = (i == before.selected) != (i == after.selected);
    if (selection || before.states[k] != after.states[k])
      changed.push_back(i);
  }
  return changed;
}

void MapPainter::Paint(wxDC& dc, const zeph::TemplateDocument& document, int selectedPosition,
                       const wxFont& font, const OemText& oem) {
  Shown next = WhatIsShown(document, selectedPosition, font);
  if (!picture_.IsOk()) {
    // The window's first paint draws the map straight in: drawing it into a
    // picture first would hold back the window's first appearance. The next
    // paint keeps the picture.
    picture_.Create(Area().width, Area().height, 24);
    DrawStraight(dc, next, oem);
    return;
  }
  if (!valid_ || !SameLayout(shown_, next)) {
    Redraw(next, {}, oem);
  } else {
    const std::vector<int> changed = ChangedKeys(shown_, next);
    if (!changed.empty())
      Redraw(next, changed, oem);
  }
  shown_ = std::move(next);
  valid_ = true;

  const wxRect area = Area();
  dc.DrawBitmap(picture_, area.GetTopLeft(), false);
  LeaveAsDrawn(dc);
}

void MapPainter::DrawStraight(wxDC& dc, const Shown& shown, const OemText& oem) const {
  const wxFont font = dc.GetFont();
  const int backgroundMode = dc.GetBackgroundMode();
  dc.SetFont(shown.font);
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  {
    // Within the map's part only, as a copy of the picture would be.
    const wxDCClipper clipper(dc, Area());
    DrawKeys(dc, shown, Area(), true, oem);
  }
  dc.SetFont(font);
  dc.SetBackgroundMode(backgroundMode);
  dc.SetPen(wxNullPen);
  dc.SetBrush(wxNullBrush);
  LeaveAsDrawn(dc);
}

// The dc as drawing the map itself would leave it: black text on the
// background colour.
void MapPainter::LeaveAsDrawn(wxDC& dc) {
  dc.SetTextBackground(Colour(zeph::kBackgroundColour));
  dc.SetTextForeground(*wxBLACK);
}

// The whole picture when no keys are named, else only around those keys:
// there the background and every key that reaches in are drawn again in
// their order, so the result is the same as a whole redraw.
void MapPainter::Redraw(const Shown& next, const std::vector<int>& changed, const OemText& oem) {
  const wxRect area = Area();
  if (!picture_.IsOk())
    picture_.Create(area.width, area.height, 24);
  wxMemoryDC dc(picture_);
  dc.SetDeviceOrigin(-area.x, -area.y);
  dc.SetFont(next.font);
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  if (changed.empty()) {
    inked_.clear();
    DrawKeys(dc, next, area, true, oem);
  } else {
    if (inked_.empty())
      MeasureKeys(dc, next, oem);
    for (const int position : changed) {
      const wxRect clip = inked_[static_cast<std::size_t>(position)].Intersect(area);
      dc.SetClippingRegion(clip);
      DrawKeys(dc, next, clip, false, oem);
      dc.DestroyClippingRegion();
    }
  }
  dc.SetPen(wxNullPen);
  dc.SetBrush(wxNullBrush);
  dc.SetFont(wxNullFont);
  dc.SelectObject(wxNullBitmap);
}

void MapPainter::DrawKeys(wxDC& dc, const Shown& shown, const wxRect& clip, bool everyKey,
                          const OemText& oem) const {
  const wxColour background = Colour(zeph::kBackgroundColour);
  const wxPen white1(*wxWHITE, 1);
  const wxPen black1(*wxBLACK, 1);
  const wxPen black2(*wxBLACK, 2);
  // Filled beyond the clip, so its edges are covered whole.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(background));
  dc.DrawRectangle(wxRect(clip).Inflate(2));
  dc.SetTextBackground(background);

  // PC-style layouts, and the one a code outside the catalogue takes, join
  // positions 28 and 41 into an L-shaped Enter key.
  const zeph::KeyboardModel& model = zeph::ModelForTypeCode(shown.typeCode);
  const bool lShapedEnter = model.style == zeph::LayoutStyle::PcStyle;
  const int armWidth =
      model.typeCode == shown.typeCode ? kEnterArmWidth : kEnterArmWidthOutsideCatalogue;

  const int count = static_cast<int>(shown.rects.size());
  for (int i = 0; i < count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!everyKey && !inked_[k].Intersects(clip))
      continue;
    const zeph::KeyRect& r = shown.rects[k];
    const int right = r.left + r.width;
    const int bottom = r.top + r.height;
    const bool isSelected = i == shown.selected;
    const bool isEnter = lShapedEnter && i == zeph::kEnterPosition;

    // Raised: white top and left edges, black right and bottom edges; the
    // selected key in a thick black frame.
    dc.SetPen(isSelected ? black2 : white1);
    dc.DrawLine(isEnter ? right - armWidth : right, r.top, r.left, r.top);
    dc.DrawLine(r.left, r.top, r.left, bottom);
    dc.SetPen(isSelected ? black2 : black1);
    dc.DrawLine(right, r.top, right, bottom);
    // The Enter key's upper arm is open towards the rest of the key.
    if (!(lShapedEnter && i == zeph::kEnterArmPosition))
      dc.DrawLine(right, bottom, r.left, bottom);
    if (isEnter && isSelected) {
      dc.SetPen(black2);
      dc.DrawLine(right, r.top, r.left, r.top);
      dc.DrawLine(r.left, r.top, r.left, bottom);
      dc.DrawLine(right, r.top, right, bottom);
    }

    dc.SetTextForeground(Colour(zeph::LegendColour(shown.states[k])));
    dc.DrawText(oem(shown.legends[k]), r.left + 3, r.top + 2);
    dc.SetTextForeground(*wxBLACK);
  }

  dc.SetPen(black1);
  DrawOutline(dc, kFrameLeft, kFrameTop, kFrameRight, kFrameBottom);
  dc.SetPen(white1);
  DrawOutline(dc, kFrameLeft - 1, kFrameTop - 1, kFrameRight - 1, kFrameBottom - 1);
}

void MapPainter::MeasureKeys(wxDC& dc, const Shown& shown, const OemText& oem) {
  inked_.clear();
  inked_.reserve(shown.rects.size());
  for (std::size_t k = 0; k < shown.rects.size(); ++k) {
    const zeph::KeyRect& r = shown.rects[k];
    wxRect edges(r.left, r.top, r.width + 1, r.height + 1);
    edges.Inflate(kLineReach);
    wxRect legend(wxPoint(r.left + 3, r.top + 2), dc.GetTextExtent(oem(shown.legends[k])));
    legend.Inflate(kTextReach);
    inked_.push_back(edges.Union(legend));
  }
}
