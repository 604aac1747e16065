#pragma once

#include <wx/colour.h>

#include "editor/view/KeyState.h"

// A colour of the view's picture as the toolkit takes it.
inline wxColour Colour(const zeph::Rgb& rgb) {
  return wxColour(rgb.red, rgb.green, rgb.blue);
}
