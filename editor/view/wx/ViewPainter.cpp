#include "editor/view/wx/ViewPainter.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>

#include <algorithm>

#include "editor/view/KeyState.h"
#include "editor/view/TransferHost.h"
#include "editor/view/ViewGeometry.h"
#include "editor/view/wx/KeyColour.h"
#include "editor/view/wx/OemText.h"
#include "editor/view/wx/ViewText.h"
#include "texts/EditorTexts.h"
#include "texts/SharedTexts.h"

namespace {

// Blanking texts: so many spaces drawn over a line that may hold a text.
constexpr int kWrongWordBlanks = 99;
constexpr int kPercentBlanks = 13;
constexpr int kTransferBlanks = 40;
constexpr int kWarningBlanks = 66;

wxString Blanks(int count) {
  return wxString(' ', static_cast<std::size_t>(count));
}

// One character per column from x, whatever the font's own advance, so the
// text stays on the columns the caret and the mouse use.
void DrawInColumns(wxDC& dc, const wxString& text, int x, int y) {
  for (const wxUniChar c : text) {
    dc.DrawText(wxString(c), x, y);
    x += zeph::kColumnWidth;
  }
}

}  // namespace

void ViewPainter::PaintWindow(wxDC& dc, const ViewScene& scene, const OemText& oem) {
  if (!windowPainted_) {
    windowPainted_ = true;
    Draw(dc, scene, oem);
    return;
  }
  // The kept picture ends where the fixed picture does; a larger client area
  // shows only its background and frame beyond, drawn at each paint.
  const wxSize kept(std::min(scene.client.x, zeph::kPictureWidth),
                    std::min(scene.client.y, zeph::kPictureHeight));
  if (!shown_ || *shown_ != scene) {
    if (!picture_.IsOk() || picture_.GetSize() != kept)
      picture_.Create(kept.x, kept.y, 24);
    wxMemoryDC memory(picture_);
    Draw(memory, scene, oem);
    memory.SelectObject(wxNullBitmap);
    shown_ = scene;
  }
  if (kept != scene.client)
    DrawBeyond(dc, scene.client, kept);
  dc.DrawBitmap(picture_, 0, 0, false);
}

// The background and the frame beyond the kept picture, as filled rectangles
// on whole pixels: an outline drawn with a pen has the toolkit render the
// whole client area on the program's side, which took longer than the rest of
// the paint.
void ViewPainter::DrawBeyond(wxDC& dc, const wxSize& client, const wxSize& kept) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(Colour(zeph::kBackgroundColour)));
  if (client.x > kept.x)
    dc.DrawRectangle(kept.x, 0, client.x - kept.x, client.y);
  if (client.y > kept.y)
    dc.DrawRectangle(0, kept.y, kept.x, client.y - kept.y);
  dc.SetBrush(wxBrush(Colour(zeph::kBlackColour)));
  dc.DrawRectangle(0, 0, client.x, 1);
  dc.DrawRectangle(0, 0, 1, client.y);
  dc.DrawRectangle(client.x - 1, 0, 1, client.y);
  dc.DrawRectangle(0, client.y - 1, client.x, 1);
  dc.SetPen(wxNullPen);
  dc.SetBrush(wxNullBrush);
}

// The background over the whole client area, in a thin black frame.
void ViewPainter::DrawBackground(wxDC& dc, const wxSize& client) {
  dc.SetPen(wxPen(Colour(zeph::kBlackColour), 1));
  dc.SetBrush(wxBrush(Colour(zeph::kBackgroundColour)));
  dc.DrawRectangle(0, 0, client.x, client.y);
}

void ViewPainter::Draw(wxDC& dc, const ViewScene& scene, const OemText& oem) {
  const wxColour background = Colour(zeph::kBackgroundColour);
  const wxColour black = Colour(zeph::kBlackColour);
  const wxColour blue = Colour(zeph::kBlueTextColour);
  const wxColour white = Colour(zeph::kContentBoxColour);

  DrawBackground(dc, scene.client);
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  dc.SetTextBackground(background);
  dc.SetFont(scene.font);

  // The key information area: its labels, the entry mode and the space left.
  dc.SetTextForeground(black);
  dc.DrawText(ViewText(zeph::kKeyNameLabel), 10, 310);
  dc.DrawText(ViewText(zeph::kKeyContentLabel), 10, 330);
  dc.DrawText(ViewText(zeph::kSpaceLeftLabel), 490, 310);
  dc.SetTextForeground(blue);
  dc.DrawText(scene.keyName, 80, 310);
  dc.DrawText(scene.entryMode, 280, 310);
  dc.DrawText(scene.spaceLeft, 670, 310);

  // The content box with the visible part of the key's text and the caret.
  const zeph::ViewRect& box = zeph::kContentBoxRect;
  dc.SetBrush(wxBrush(white));
  dc.DrawRectangle(box.left, box.top, box.right - box.left, box.bottom - box.top);
  dc.SetTextForeground(black);
  dc.SetTextBackground(white);
  DrawInColumns(dc, scene.contentLine, box.left + 3, box.top + 1);
  const int caretX = zeph::kCaretLeft + zeph::kColumnWidth * scene.caretColumn;
  dc.SetPen(wxPen(black, 2));
  dc.DrawLine(caretX, 347, caretX + 5, 347);

  // The map, from its kept picture.
  map_.Paint(dc, scene.map, oem);

  // The usage hint above the map.
  dc.SetTextForeground(black);
  dc.DrawText(scene.usageHint, 35, 25);

  // The legend line: the port and the meaning of the key colours.
  dc.DrawText(scene.portName, 620, 2);
  dc.DrawText(ViewText(zeph::kBlankKeyLegend), 35, 2);
  dc.SetTextForeground(blue);
  dc.DrawText(ViewText(zeph::kBlueKeyLegend), 230, 2);
  dc.SetTextForeground(black);
  dc.DrawText(ViewText(zeph::kDefinedKeyLegend), 290, 2);
  dc.SetTextForeground(Colour(zeph::kGreenTextColour));
  dc.DrawText(ViewText(zeph::kGreenKeyLegend), 405, 2);
  dc.SetTextForeground(black);
  dc.DrawText(ViewText(zeph::kModifiedKeyLegend), 470, 2);

  // The wrong-word line; its red stays for the transfer texts.
  if (scene.wrongWord) {
    dc.SetTextForeground(Colour(zeph::kWrongWordColour));
    dc.DrawText(ViewText(zeph::kWrongWordMessage), 100, 350);
  } else {
    dc.DrawText(Blanks(kWrongWordBlanks), 100, 350);
  }

  // The transfer status: what runs, the warning and the percentage.
  if (scene.transfer != ViewScene::Transfer::None) {
    const bool reading = scene.transfer == ViewScene::Transfer::Reading;
    dc.DrawText(ViewText(reading ? zeph::kReadingText : zeph::kWritingText), 250, 365);
    dc.DrawText(ViewText(zeph::kDontTouchText), 200, 398);
    // The percentage of the last package moved stays through repaints.
    if (scene.percent > 0) {
      dc.SetTextForeground(*wxBLACK);
      dc.DrawText(ViewText(zeph::kPercentText, {scene.percent}), zeph::kPercentX, zeph::kPercentY);
    }
  } else {
    dc.DrawText(Blanks(kPercentBlanks), 460, 380);
    dc.DrawText(Blanks(kTransferBlanks), 250, 365);
    dc.DrawText(Blanks(kWarningBlanks), 200, 400);
  }

  // Nothing of this paint stays selected in the device context.
  dc.SetPen(wxNullPen);
  dc.SetBrush(wxNullBrush);
  dc.SetFont(wxNullFont);
}
