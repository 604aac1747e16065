#include "editor/view/wx/ViewFont.h"

#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "editor/view/ViewGeometry.h"

namespace {

constexpr int kFontHeight = 16;
constexpr int kSmallestHeight = 8;

wxFont ModernBold(int height) {
  return wxFont(wxSize(0, height), wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
}

// Every character of a fixed-pitch font is as wide as this one.
int CharacterWidth(const wxFont& font) {
  wxMemoryDC dc;
  dc.SetFont(font);
  return dc.GetTextExtent("W").x;
}

}  // namespace

wxFont CreateViewFont() {
  const wxFont requested = ModernBold(kFontHeight);
  // Without the font the system's default font is used.
  if (!requested.IsOk())
    return wxSystemSettings::GetFont(wxSYS_DEVICE_DEFAULT_FONT);
  for (int height = kFontHeight; height >= kSmallestHeight; --height) {
    const wxFont font = ModernBold(height);
    if (font.IsOk() && CharacterWidth(font) <= zeph::kColumnWidth)
      return font;
  }
  return requested;
}
