#pragma once

#include <wx/bitmap.h>

#include <optional>

#include "editor/view/wx/MapPainter.h"
#include "editor/view/wx/ViewScene.h"

class OemText;
class wxDC;

// The view's picture: the key map, the key information area, the hint, the
// colour legend, the wrong-word line and the transfer status, at fixed
// coordinates of the client area, drawn from a scene.
//
// The window's paints copy a kept picture, drawn again only when the scene
// differs from the one it shows: drawing the texts took most of a paint that
// changed nothing.
class ViewPainter {
 public:
  // The whole picture drawn into dc.
  void Draw(wxDC& dc, const ViewScene& scene, const OemText& oem);

  // A paint of the view's window. Its first paint draws straight in: making
  // the kept picture first would hold back the window's first appearance.
  void PaintWindow(wxDC& dc, const ViewScene& scene, const OemText& oem);

 private:
  static void DrawBackground(wxDC& dc, const wxSize& client);
  static void DrawBeyond(wxDC& dc, const wxSize& client, const wxSize& kept);

  MapPainter map_;
  bool windowPainted_ = false;
  wxBitmap picture_;
  std::optional<ViewScene> shown_;
};
