#pragma once

#include <string>

#include "models/KeyLayout.h"

namespace zeph {

// Position-wise access to the constant layout of a model. A code outside
// 2013-2019 reads PX0480's layout. A position must lie below the model's
// LayoutPositionCount.
int LayoutPositionCount(int typeCode);
KeyRect LayoutRect(int typeCode, int position);
std::string LayoutLegend(int typeCode, int position);
int LayoutKeyNumber(int typeCode, int position);

}  // namespace zeph
