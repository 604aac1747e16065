#pragma once

#include <string>

#include "sheet/SheetLayout.h"
#include "sheet/cairo/SheetFormat.h"

namespace zeph {

// A PNG sheet is refused above this many pixels on a side: the image is
// held whole in memory while it is drawn.
constexpr int kMaxSheetPixels = 20000;

enum class SheetDrawError {
  None,
  TooLarge,  // a PNG sheet above kMaxSheetPixels on a side
  Drawing,   // the drawing library failed; cause tells why
};

struct DrawnSheet {
  std::string bytes;  // the whole file
  SheetDrawError error = SheetDrawError::None;
  std::string cause;  // the drawing library's words for a failure
  int widthPx = 0;    // PNG: the image's size, also when it is too large
  int heightPx = 0;
};

// Draws the laid-out sheet as a file of the format: PDF one page per sheet
// page; PNG at dpi, the pages one below the other on white; SVG in
// millimetres, one group per key, its text kept as text.
DrawnSheet DrawSheet(const LegendSheet& sheet, SheetFormat format, int dpi);

}  // namespace zeph
