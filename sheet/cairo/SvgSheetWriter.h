#pragma once

#include <string>

#include "sheet/SheetLayout.h"

namespace zeph {

// The sheet as an SVG document in millimetres, the pages one below the
// other: one group per key (class "key", id "key-POSITION") with its outline
// and its text as text in the sheet's font, so that a legend can be found
// and edited as it reads.
std::string WriteSvgSheet(const LegendSheet& sheet);

}  // namespace zeph
