#include "editor/view/wx/ViewFont.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/settings.h>

#include "editor/view/ViewGeometry.h"

namespace {

constexpr int kFontHeight = 16;
constexpr int kSmallestHeight = 8;
// The size common fixed-pitch faces take for 16 pixels on a 96 dpi screen;
// the search below starts there.
constexpr int kLikelyPoints = 8;
constexpr int kLargestPoints = 256;

wxFont ModernBold(int points) {
  return wxFont(points, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
}

// The toolkit's font of a pixel height: the largest point size whose
// characters are at most that high on the screen. The toolkit finds it by
// halving and doubling from 10 points, measuring five sizes or more, each a
// font to load; this walks from where the last search ended (start), which
// for the first height measures two.
wxFont ModernBoldOfHeight(int height, int& start) {
  wxScreenDC screen;
  wxFont font = ModernBold(start);
  const auto fits = [&](int points) {
    font.SetPointSize(points);
    screen.SetFont(font);
    return screen.GetCharHeight() <= height;
  };
  int points = start;
  if (fits(points)) {
    while (points < kLargestPoints && fits(points + 1))
      ++points;
  } else {
    do {
      --points;
    } while (points > 0 && !fits(points));
  }
  // Outside what a screen font measures, the toolkit's own search decides.
  if (points <= 0 || points >= kLargestPoints)
    return wxFont(wxSize(0, height), wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
  start = points;
  font.SetPointSize(points);
  return font;
}

// Every character of a fixed-pitch font is as wide as this one.
int CharacterWidth(const wxFont& font) {
  wxMemoryDC dc;
  dc.SetFont(font);
  return dc.GetTextExtent("W").x;
}

}  // namespace

wxFont CreateViewFont() {
  // Without the font the system's default font is used.
  if (!ModernBold(kLikelyPoints).IsOk())
    return wxSystemSettings::GetFont(wxSYS_DEVICE_DEFAULT_FONT);
  int start = kLikelyPoints;
  const wxFont requested = ModernBoldOfHeight(kFontHeight, start);
  for (int height = kFontHeight; height >= kSmallestHeight; --height) {
    const wxFont font = height == kFontHeight ? requested : ModernBoldOfHeight(height, start);
    if (font.IsOk() && CharacterWidth(font) <= zeph::kColumnWidth)
      return font;
  }
  return requested;
}
