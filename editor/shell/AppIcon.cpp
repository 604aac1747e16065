#include "editor/shell/AppIcon.h"

#include <wx/icon.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "editor/shell/AppIconData.h"

namespace {

constexpr int kDefaultSize = 32;

}  // namespace

wxBitmapBundle AppPicture() {
  return wxBitmapBundle::FromSVG(kAppIconSvg, wxSize(kDefaultSize, kDefaultSize));
}

// The window system's icons come from the same pictures the icon theme
// installs; a picture that does not decode is left out rather than drawn.
wxIconBundle AppIcons() {
  wxIconBundle icons;
  for (const AppIconPng& png : kAppIconPngs) {
    wxMemoryInputStream stream(png.bytes, png.length);
    const wxImage image(stream, wxBITMAP_TYPE_PNG);
    if (!image.IsOk())
      continue;
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    icons.AddIcon(icon);
  }
  return icons;
}
