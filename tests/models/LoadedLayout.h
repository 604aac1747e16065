/*
 * Test helpers: Loaded fills a new layout, free of another model's leftovers, and IsPcStyle counts
 * unknown codes as PC style.
 */
#pragma once

#include "models/KeyLayout.h"
#include "models/KeyboardModel.h"

namespace zeph {

inline KeyLayout Loaded(int typeCode) {
  KeyLayout layout;
  LoadLayout(typeCode, layout);
  return layout;
}

inline bool IsPcStyle(int typeCode) {
  return ModelForTypeCode(typeCode).style == LayoutStyle::PcStyle;
}

}  // namespace zeph
