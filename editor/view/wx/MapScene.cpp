/*
 * Copies what the key map shows out of the document into plain values, and compares two such
 * copies. Because a scene holds no reference to the document, an older one can be kept and set
 * against a newer one to find what changed.
 */
#include "editor/view/wx/MapScene.h"

#include <algorithm>

#include "document/TemplateDocument.h"

namespace {

bool SameRect(const zeph::KeyRect& a, const zeph::KeyRect& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

}  // namespace

MapScene MapSceneOf(const zeph::TemplateDocument& document, int selectedPosition,
                    const wxFont& font) {
  const zeph::KeyLayout& layout = document.Layout();
  MapScene scene;
  scene.typeCode = document.TypeCode();
  scene.selected = selectedPosition;
  scene.font = font;
  // Only the first keyCount entries are in use: with a count of 3, entries 0 to 2 are copied and
  // the rest ignored.
  const auto count = static_cast<std::size_t>(layout.keyCount);
  scene.rects.assign(layout.rect.begin(), layout.rect.begin() + count);
  scene.legends.assign(layout.legend.begin(), layout.legend.begin() + count);
  scene.states.reserve(count);
  // States are looked up by key number but stored by position, so index i means the same key in
  // all three vectors.
  for (std::size_t i = 0; i < count; ++i)
    scene.states.push_back(zeph::KeyStateOf(document, layout.keyNumber[i]));
  return scene;
}

// This form of std::equal also compares lengths, so differing key counts give false rather than an
// overrun.
bool SameLayout(const MapScene& a, const MapScene& b) {
  return a.typeCode == b.typeCode && a.font == b.font && a.legends == b.legends &&
         std::equal(a.rects.begin(), a.rects.end(), b.rects.begin(), b.rects.end(), SameRect);
}

bool operator==(const MapScene& a, const MapScene& b) {
  return SameLayout(a, b) && a.selected == b.selected && a.states == b.states;
}
