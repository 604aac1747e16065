#include "editor/shell/AppIcon.h"

#include <wx/icon.h>

// The desktop entry's icon, compiled in so window and launcher show one picture.
extern const char kAppIconSvg[];

namespace {

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kDefaultSize = 32;

}  // namespace

wxBitmapBundle AppPicture() {
  return wxBitmapBundle::FromSVG(kAppIconSvg, wxSize(kDefaultSize, kDefaultSize));
}

wxIconBundle AppIcons() {
  const wxBitmapBundle picture = AppPicture();
  wxIconBundle icons;
  for (const int size : kIconSizes) {
    wxIcon icon;
    icon.CopyFromBitmap(picture.GetBitmap(wxSize(size, size)));
    icons.AddIcon(icon);
  }
  return icons;
}
