#include "editor/outputtest/wx/CKeyCodeOutView.h"

#include <wx/dc.h>
#include <wx/dcbuffer.h>

#include <utility>

#include "editor/outputtest/wx/CKeyCodeOutEdit.h"
#include "editor/view/ViewGeometry.h"
#include "texts/EditorTexts.h"
#include "texts/TextFormat.h"

namespace {

constexpr zeph::ViewRect kWindowRect = {50, 50, 700, 350};  // in the editor view
constexpr zeph::ViewRect kOutputRect = {10, 30, 630, 275};
constexpr zeph::ViewRect kQuitButton = {550, 5, 630, 25};

constexpr int kCaptionX = 10;
constexpr int kCaptionY = 5;
constexpr int kQuitTextX = 580;
constexpr int kQuitTextY = 7;

const wxColour kPanelGrey(220, 220, 220);

wxRect ToRect(const zeph::ViewRect& r) {
  return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Strictly inside the button: its outline does not count.
bool InQuitButton(int x, int y) {
  return kQuitButton.left < x && x < kQuitButton.right && kQuitButton.top < y &&
         y < kQuitButton.bottom;
}

}  // namespace

CKeyCodeOutView::CKeyCodeOutView(wxWindow* parent, const wxFont& viewFont,
                                 std::function<void()> onQuit)
    : font_(viewFont), onQuit_(std::move(onQuit)) {
  // Made hidden; the command shows it.
  Hide();
  const wxRect area = ToRect(kWindowRect);
  Create(parent, wxID_ANY, area.GetPosition(), area.GetSize(), wxWANTS_CHARS | wxBORDER_NONE);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  output_ = new CKeyCodeOutEdit(this, ToRect(kOutputRect));
  Bind(wxEVT_PAINT, &CKeyCodeOutView::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CKeyCodeOutView::OnLeftDown, this);
  Bind(wxEVT_KEY_DOWN, &CKeyCodeOutView::OnKeyDown, this);
  Bind(wxEVT_KEY_UP, &CKeyCodeOutView::OnKeyUp, this);
  Bind(wxEVT_KILL_FOCUS, &CKeyCodeOutView::OnKillFocus, this);
}

void CKeyCodeOutView::Open() {
  output_->ClearOutput();
  Show();
  Raise();
  Refresh(true);
  testActive_ = true;
}

void CKeyCodeOutView::End() {
  Hide();
  testActive_ = false;
}

void CKeyCodeOutView::KeyDown(unsigned virtualKey, unsigned keyFlags, int capsLockWord) {
  output_->KeyDown(virtualKey, keyFlags, capsLockWord);
  Refresh(true);
}

void CKeyCodeOutView::KeyUp(unsigned keyFlags) {
  output_->KeyUp(keyFlags);
}

const std::string& CKeyCodeOutView::OutputText() const {
  return output_->OutputText();
}

void CKeyCodeOutView::OnDraw(wxDC& dc) {
  // The grey panel in a black frame; texts are drawn on grey.
  wxDCPenChanger pen(dc, *wxBLACK_PEN);
  wxDCBrushChanger brush(dc, wxBrush(kPanelGrey));
  wxDCFontChanger font(dc, font_);
  wxDCTextColourChanger textColour(dc, *wxBLACK);
  wxDCTextBgColourChanger textBackground(dc, kPanelGrey);
  wxDCTextBgModeChanger textBackgroundMode(dc, wxBRUSHSTYLE_SOLID);
  const wxSize client = GetClientSize();
  dc.DrawRectangle(0, 0, client.x, client.y);

  // The caption names the test.
  dc.DrawText(wxString::FromUTF8(zeph::FormatText(zeph::kKeyCodeOutputCaption)), kCaptionX,
              kCaptionY);

  // The Quit button, drawn raised: white edges top and left, black ones
  // bottom and right.
  const zeph::ViewRect& b = kQuitButton;
  dc.SetPen(*wxWHITE_PEN);
  dc.DrawLine(b.left, b.bottom, b.left, b.top);
  dc.DrawLine(b.left, b.top, b.right, b.top);
  dc.SetPen(*wxBLACK_PEN);
  dc.DrawLine(b.right, b.top, b.right, b.bottom);
  dc.DrawLine(b.right, b.bottom, b.left, b.bottom);
  dc.DrawText(wxString::FromUTF8(zeph::FormatText(zeph::kQuitButton)), kQuitTextX, kQuitTextY);

  // The output so far, drawn by the edit box; the changers above give the
  // device context back its pen, brush, font and colours when they go.
  output_->ShowOutputText();
}

void CKeyCodeOutView::OnPaint(wxPaintEvent& /*event*/) {
  wxAutoBufferedPaintDC dc(this);
  OnDraw(dc);
}

void CKeyCodeOutView::OnLeftDown(wxMouseEvent& event) {
  if (InQuitButton(event.GetX(), event.GetY())) {
    Hide();
    testActive_ = false;
    if (onQuit_)
      onQuit_();
  }
  event.Skip();
}

void CKeyCodeOutView::OnKeyDown(wxKeyEvent& event) {
  if (output_->TakeKeyEvent(event, false, held_))
    Refresh(true);
  event.Skip();
}

void CKeyCodeOutView::OnKeyUp(wxKeyEvent& event) {
  output_->TakeKeyEvent(event, true, held_);
  event.Skip();
}

// The key-ups of keys released elsewhere never arrive here.
void CKeyCodeOutView::OnKillFocus(wxFocusEvent& event) {
  held_.Clear();
  event.Skip();
}
