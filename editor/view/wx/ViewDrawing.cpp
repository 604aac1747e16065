// The view's picture: the key map, the key information area, the hint, the
// colour legend, the wrong-word line and the transfer status, at fixed
// coordinates of the client area.
#include <wx/dc.h>

#include "editor/view/KeyState.h"
#include "editor/view/ViewGeometry.h"
#include "editor/view/wx/CZEPHView.h"
#include "editor/view/wx/KeyColour.h"
#include "models/KeyLayout.h"
#include "template/KeyCodec.h"
#include "texts/EditorTexts.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace {

// Blanking texts: so many spaces drawn over a line that may hold a text.
constexpr int kWrongWordBlanks = 99;
constexpr int kPercentBlanks = 13;
constexpr int kTransferBlanks = 40;
constexpr int kWarningBlanks = 66;

// A text of the map with its values filled in.
wxString MapText(std::string_view text, std::initializer_list<zeph::TextArg> args = {}) {
  return wxString::FromUTF8(zeph::FormatText(text, args));
}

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

void CZEPHView::OnDraw(wxDC* target) {
  wxDC& dc = *target;
  zeph::TemplateDocument& document = Template();
  const zeph::ViewFields& fields = editor_->Fields();
  const wxColour background = Colour(zeph::kBackgroundColour);
  const wxColour black = Colour(zeph::kBlackColour);
  const wxColour blue = Colour(zeph::kBlueTextColour);
  const wxColour white = Colour(zeph::kContentBoxColour);

  // The background over the whole client area, in a thin black frame.
  const wxSize client = dc.GetSize();
  dc.SetPen(wxPen(black, 1));
  dc.SetBrush(wxBrush(background));
  dc.DrawRectangle(0, 0, client.x, client.y);
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  dc.SetTextBackground(background);
  dc.SetFont(viewFont_);

  // The key information area: its labels, the entry mode and the space left.
  dc.SetTextForeground(black);
  dc.DrawText(MapText(zeph::kKeyNameLabel), 10, 310);
  dc.DrawText(MapText(zeph::kKeyContentLabel), 10, 330);
  dc.DrawText(MapText(zeph::kSpaceLeftLabel), 490, 310);
  dc.SetTextForeground(blue);
  dc.DrawText(oem_(document.Layout().legend[static_cast<std::size_t>(fields.selectedPosition)]), 80,
              310);
  dc.DrawText(MapText(editor_->EntryModeText()), 280, 310);
  // Counting the space also marks every key blank or not, for the map below.
  dc.DrawText(MapText(zeph::kSpaceLeftValue, {zeph::SpaceLeft(document.Texts(), document.Blank())}),
              670, 310);

  // The content box with the visible part of the key's text and the caret.
  const zeph::ViewRect& box = zeph::kContentBoxRect;
  dc.SetBrush(wxBrush(white));
  dc.DrawRectangle(box.left, box.top, box.right - box.left, box.bottom - box.top);
  dc.SetTextForeground(black);
  dc.SetTextBackground(white);
  DrawInColumns(dc, oem_(editor_->ContentLine()), box.left + 3, box.top + 1);
  const int caretX = zeph::kCaretLeft + zeph::kColumnWidth * fields.caretColumn;
  dc.SetPen(wxPen(black, 2));
  dc.DrawLine(caretX, 347, caretX + 5, 347);

  // The map, from its kept picture.
  mapPainter_.Paint(dc, document, fields.selectedPosition, viewFont_, oem_);

  // The usage hint above the map.
  dc.SetTextForeground(black);
  dc.DrawText(MapText(editor_->UsageHint()), 35, 25);

  // The legend line: the port and the meaning of the key colours.
  dc.DrawText(MapText(zeph::kPortNameText, {PortName()}), 620, 2);
  dc.DrawText(MapText(zeph::kBlankKeyLegend), 35, 2);
  dc.SetTextForeground(blue);
  dc.DrawText(MapText(zeph::kBlueKeyLegend), 230, 2);
  dc.SetTextForeground(black);
  dc.DrawText(MapText(zeph::kDefinedKeyLegend), 290, 2);
  dc.SetTextForeground(Colour(zeph::kGreenTextColour));
  dc.DrawText(MapText(zeph::kGreenKeyLegend), 405, 2);
  dc.SetTextForeground(black);
  dc.DrawText(MapText(zeph::kModifiedKeyLegend), 470, 2);

  // The wrong-word line; its red stays for the transfer texts.
  if (fields.showWrongWord) {
    dc.SetTextForeground(Colour(zeph::kWrongWordColour));
    dc.DrawText(MapText(zeph::kWrongWordMessage), 100, 350);
  } else {
    dc.DrawText(Blanks(kWrongWordBlanks), 100, 350);
  }

  // The transfer status: what runs, the warning and the percentage.
  if (transfers_->Active()) {
    dc.DrawText(MapText(transfers_->Reading() ? zeph::kReadingText : zeph::kWritingText), 250, 365);
    dc.DrawText(MapText(zeph::kDontTouchText), 200, 398);
    // The percentage of the last package moved stays through repaints.
    if (transfers_->Percent() > 0) {
      dc.SetTextForeground(*wxBLACK);
      dc.DrawText(MapText(zeph::kPercentText, {transfers_->Percent()}), zeph::kPercentX,
                  zeph::kPercentY);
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
