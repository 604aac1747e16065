#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include <string>
#include <vector>

#include "editor/view/KeyState.h"
#include "models/KeyLayout.h"

class OemText;
class wxDC;

namespace zeph {
class TemplateDocument;
}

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

  // Draws the map into dc at its coordinates of the client area. The key
  // states are taken as they are (the blank flags counted beforehand).
  void Paint(wxDC& dc, const zeph::TemplateDocument& document, int selectedPosition,
             const wxFont& font, const OemText& oem);

 private:
  // What the kept picture shows.
  struct Shown {
    int typeCode = 0;
    int selected = -1;
    wxFont font;
    std::vector<zeph::KeyRect> rects;
    std::vector<std::string> legends;
    std::vector<zeph::KeyState> states;
  };

  static Shown WhatIsShown(const zeph::TemplateDocument& document, int selectedPosition,
                           const wxFont& font);
  static bool SameLayout(const Shown& a, const Shown& b);
  // The positions whose own drawing differs between the two.
  static std::vector<int> ChangedKeys(const Shown& before, const Shown& after);

  void Redraw(const Shown& next, const std::vector<int>& changed, const OemText& oem);
  // The whole map drawn into dc itself, which is left as a copy would leave it.
  void DrawStraight(wxDC& dc, const Shown& shown, const OemText& oem) const;
  static void LeaveAsDrawn(wxDC& dc);
  // The background within clip and the keys that reach into it (all with
  // everyKey), then the map's frame.
  void DrawKeys(wxDC& dc, const Shown& shown, const wxRect& clip, bool everyKey,
                const OemText& oem) const;
  void MeasureKeys(wxDC& dc, const Shown& shown, const OemText& oem);

  wxBitmap picture_;
  Shown shown_;
  bool valid_ = false;
  // Per position, the client-area rectangle that holds all a key draws; kept
  // for the picture's layout, measured on the first partial redraw.
  std::vector<wxRect> inked_;
};
