#include "editor/dialogs/wx/DialogLayout.h"

#include <wx/dialog.h>
#include <wx/xrc/xmlres.h>

#include <cmath>

#include "editor/dialogs/wx/FitLabels.h"

// Generated from the layouts in resources/dialogs.
void InitDialogResources();

namespace {

// Any of the dialogs tells whether the resource file is loaded already.
constexpr const char* kProbeResource = "136";

void LoadDialogResources() {
  wxXmlResource& resources = *wxXmlResource::Get();
  if (resources.GetResourceNode(kProbeResource) != nullptr)
    return;
  resources.InitAllHandlers();
  InitDialogResources();
}

// Pixels per dialog base unit of the font the fixed pixels were measured with.
constexpr double kFixedBaseWidth = 6.0;
constexpr double kFixedBaseHeight = 13.0;
// Converting many units at once keeps the fractions of this font's base units.
constexpr int kPrecision = 1000;

}  // namespace

bool LoadDialogLayout(wxDialog& dialog, const char* resourceName, wxWindow* parent) {
  LoadDialogResources();
  if (!wxXmlResource::Get()->LoadDialog(&dialog, parent, resourceName))
    return false;
  WidenToFitLabels(dialog);
  return true;
}

wxRect AtFixedPixels(const wxWindow& dialog, int left, int top, int right, int bottom) {
  // A dialog unit is a quarter of the base width and an eighth of the base height.
  const wxSize base = dialog.ConvertDialogToPixels(wxSize(4 * kPrecision, 8 * kPrecision));
  const double scaleX = base.x / (kPrecision * kFixedBaseWidth);
  const double scaleY = base.y / (kPrecision * kFixedBaseHeight);
  const int x = static_cast<int>(std::lround(left * scaleX));
  const int y = static_cast<int>(std::lround(top * scaleY));
  return wxRect(x, y, static_cast<int>(std::lround(right * scaleX)) - x,
                static_cast<int>(std::lround(bottom * scaleY)) - y);
}
