#pragma once

#include <wx/font.h>

#include <string>
#include <vector>

#include "editor/view/KeyState.h"
#include "models/KeyLayout.h"

namespace zeph {
class TemplateDocument;
}

// What the key map shows, as values: the model, the font, each key's place,
// legend and state, and the selected position. Two equal scenes are drawn
// with the same pixels.
struct MapScene {
  int typeCode = 0;
  int selected = -1;
  wxFont font;
  std::vector<zeph::KeyRect> rects;
  std::vector<std::string> legends;
  std::vector<zeph::KeyState> states;
};

// The document's map as it stands, the keys' blank flags taken as they are.
MapScene MapSceneOf(const zeph::TemplateDocument& document, int selectedPosition,
                    const wxFont& font);

// The same model, font, places and legends: only key states or the selection
// may differ.
bool SameLayout(const MapScene& a, const MapScene& b);

bool operator==(const MapScene& a, const MapScene& b);
inline bool operator!=(const MapScene& a, const MapScene& b) {
  return !(a == b);
}
