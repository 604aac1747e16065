/*
 * Fills a KeyLayout with the legends, key numbers and rectangles of a keyboard model, and finds
 * the key under a point. The type code selects the tables, and one position index ties a key's
 * three entries together.
 */
#include "models/KeyLayout.h"

#include <algorithm>

#include "models/KeyboardModel.h"
#include "models/LayoutTables.h"

namespace zeph {
namespace {

// Entries beyond the array never exist, whatever keyCount claims.
int UsablePositions(const KeyLayout& layout) {
  return std::clamp(layout.keyCount, 0, kKeyCount);
}

}  // namespace

void BuildLegends(int typeCode, KeyLayout& layout) {
  const int count = LayoutPositionCount(typeCode);
  for (int p = 0; p < count; ++p) {
    layout.legend[static_cast<std::size_t>(p)] = LayoutLegend(typeCode, p);
  }
}

void BuildKeyNumbers(int typeCode, KeyLayout& layout) {
  // MT0230's map is the identity, filled up to the key count already set.
  const int count = typeCode == kMt0230 ? UsablePositions(layout) : LayoutPositionCount(typeCode);
  for (int p = 0; p < count; ++p) {
    layout.keyNumber[static_cast<std::size_t>(p)] = LayoutKeyNumber(typeCode, p);
  }
}

void BuildRectangles(int typeCode, KeyLayout& layout) {
  const int count = LayoutPositionCount(typeCode);
  for (int p = 0; p < count; ++p) {
    layout.rect[static_cast<std::size_t>(p)] = LayoutRect(typeCode, p);
  }
}

void LoadLayout(int typeCode, KeyLayout& layout) {
  // Set before the builders run, because BuildKeyNumbers reads keyCount for kMt0230.
  layout.keyCount = ModelForTypeCode(typeCode).keyCount;
  BuildLegends(typeCode, layout);
  BuildKeyNumbers(typeCode, layout);
  BuildRectangles(typeCode, layout);
}

int HitTest(const KeyLayout& layout, int x, int y) {
  const int count = UsablePositions(layout);
  for (int p = 0; p < count; ++p) {
    // The lowest position wins where rectangles overlap; a point outside them all gives -1.
    if (layout.rect[static_cast<std::size_t>(p)].Contains(x, y)) {
      return p;
    }
  }
  return -1;
}

int SelectablePosition(int typeCode, int position) {
  const bool pcStyle = ModelForTypeCode(typeCode).style == LayoutStyle::PcStyle;
  // On PcStyle models the Enter key's arm has a position of its own, and choosing it selects the
  // main Enter position; elsewhere the position comes back unchanged.
  return pcStyle && position == kEnterArmPosition ? kEnterPosition : position;
}

}  // namespace zeph
