#include "editor/view/wx/MapPainter.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <algorithm>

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

}  // namespace

wxRect MapPainter::Area() {
  return wxRect(wxPoint(kAreaLeft, kAreaTop), wxPoint(kAreaRight, kAreaBottom));
}

std::vector<int> MapPainter::ChangedKeys(const MapScene& before, const MapScene& after) {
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

void MapPainter::Paint(wxDC& dc, const MapScene& scene, const OemText& oem) {
  if (!painted_) {
    // The window's first paint draws the map straight in: drawing it into a
    // picture first would hold back the window's first appearance. The next
    // paint keeps the picture.
    painted_ = true;
    DrawStraight(dc, scene, oem);
    return;
  }
  if (!valid_ || !SameLayout(shown_, scene)) {
    Redraw(scene, {}, oem);
  } else {
    const std::vector<int> changed = ChangedKeys(shown_, scene);
    if (!changed.empty())
      Redraw(scene, changed, oem);
  }
  shown_ = scene;
  valid_ = true;

  const wxRect area = Area();
  dc.DrawBitmap(picture_, area.GetTopLeft(), false);
  LeaveAsDrawn(dc);
}

void MapPainter::DrawStraight(wxDC& dc, const MapScene& scene, const OemText& oem) const {
  const wxFont font = dc.GetFont();
  const int backgroundMode = dc.GetBackgroundMode();
  dc.SetFont(scene.font);
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  {
    // Within the map's part only, as a copy of the picture would be.
    const wxDCClipper clipper(dc, Area());
    DrawKeys(dc, scene, Area(), true, oem);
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
void MapPainter::Redraw(const MapScene& next, const std::vector<int>& changed, const OemText& oem) {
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

void MapPainter::DrawKeys(wxDC& dc, const MapScene& scene, const wxRect& clip, bool everyKey,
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
  const zeph::KeyboardModel& model = zeph::ModelForTypeCode(scene.typeCode);
  const bool lShapedEnter = model.style == zeph::LayoutStyle::PcStyle;
  const int armWidth =
      model.typeCode == scene.typeCode ? kEnterArmWidth : kEnterArmWidthOutsideCatalogue;

  const int count = static_cast<int>(scene.rects.size());
  for (int i = 0; i < count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!everyKey && !inked_[k].Intersects(clip))
      continue;
    const zeph::KeyRect& r = scene.rects[k];
    const int right = r.left + r.width;
    const int bottom = r.top + r.height;
    const bool isSelected = i == scene.selected;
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

    dc.SetTextForeground(Colour(zeph::LegendColour(scene.states[k])));
    dc.DrawText(oem(scene.legends[k]), r.left + 3, r.top + 2);
    dc.SetTextForeground(*wxBLACK);
  }

  dc.SetPen(black1);
  DrawOutline(dc, kFrameLeft, kFrameTop, kFrameRight, kFrameBottom);
  dc.SetPen(white1);
  DrawOutline(dc, kFrameLeft - 1, kFrameTop - 1, kFrameRight - 1, kFrameBottom - 1);
}

void MapPainter::MeasureKeys(wxDC& dc, const MapScene& scene, const OemText& oem) {
  inked_.clear();
  inked_.reserve(scene.rects.size());
  for (std::size_t k = 0; k < scene.rects.size(); ++k) {
    const zeph::KeyRect& r = scene.rects[k];
    wxRect edges(r.left, r.top, r.width + 1, r.height + 1);
    edges.Inflate(kLineReach);
    wxRect legend(wxPoint(r.left + 3, r.top + 2), dc.GetTextExtent(oem(scene.legends[k])));
    legend.Inflate(kTextReach);
    inked_.push_back(edges.Union(legend));
  }
}
