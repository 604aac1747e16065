#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <vector>

#include "editor/view/wx/MapScene.h"

class OemText;
class wxDC;

// The key map of the view's picture: the keys with their legends in the
// colours of their states, the selected key's frame and the map's frame.
//
// Drawing the map takes most of a paint, so it is kept as a picture and
// copied in. Each paint compares what the map would show with what the kept
// picture shows; a picture that differs is redrawn before it is copied, only
// around the keys whose state or selection changed when the layout is the
// same. No caller has to say the map changed.
class MapPainter {
 public:
  // The map's part of the client area: everything the map draws, and none of
  // the picture's outer frame or key information area.
  static wxRect Area();

  // Draws the map of the scene into dc at its coordinates of the client area.
  void Paint(wxDC& dc, const MapScene& scene, const OemText& oem);

 private:
  // The positions whose own drawing differs between the two.
  static std::vector<int> ChangedKeys(const MapScene& before, const MapScene& after);

  void Redraw(const MapScene& next, const std::vector<int>& changed, const OemText& oem);
  // The whole map drawn into dc itself, which is left as a copy would leave it.
  void DrawStraight(wxDC& dc, const MapScene& scene, const OemText& oem) const;
  static void LeaveAsDrawn(wxDC& dc);
  // The background within clip and the keys that reach into it (all with
  // everyKey), then the map's frame.
  void DrawKeys(wxDC& dc, const MapScene& scene, const wxRect& clip, bool everyKey,
                const OemText& oem) const;
  void MeasureKeys(wxDC& dc, const MapScene& scene, const OemText& oem);

  // The first paint draws straight in; the picture is made at the next.
  bool painted_ = false;
  wxBitmap picture_;
  MapScene shown_;
  bool valid_ = false;
  // Per position, the client-area rectangle that holds all a key draws; kept
  // for the picture's layout, measured on the first partial redraw.
  std::vector<wxRect> inked_;
};
