#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheet/SheetGeometry.h"
#include "sheet/TextMeasure.h"

namespace zeph {

// How a text came to fit its box, from best to worst.
enum class Fitting {
  Whole,    // one line at the full size
  Shrunk,   // one line at a smaller size, not below the minimum
  Wrapped,  // several lines at the minimum size, broken between words
  Cut,      // at the minimum size, with an ellipsis where the room ended
};

// One line of text, placed: the left end of its baseline.
struct PlacedText {
  std::string text;  // UTF-8
  MmPoint baseline;
  double sizePt = 0;
};

struct FittedText {
  std::vector<PlacedText> lines;
  Fitting fitting = Fitting::Whole;
};

struct TextSizes {
  double fullPt = 10;
  double minimumPt = 6;
};

// Lays the text out centred in the box: shrunk from the full size down to
// the minimum, then wrapped at spaces, then cut with an ellipsis. Every line
// lies within the box as the measure sees it; an empty text gives no line.
FittedText FitText(std::string_view text, const MmRect& box, const TextSizes& sizes,
                   const TextMeasure& measure);

}  // namespace zeph
