/*
 * Derives a key's map state from the document's flags for its key number, and the legend colour
 * from that state.
 */
#include "editor/view/KeyState.h"

namespace zeph {

KeyState KeyStateOf(const TemplateDocument& document, int keyNumber) {
  const auto k = static_cast<std::size_t>(keyNumber);
  // Tested first: a blank key shows as blank even if it is also defined.
  if (document.Blank()[k]) {
    return KeyState::Blank;
  }
  return document.Defined()[k] ? KeyState::Defined : KeyState::Modified;
}

Rgb LegendColour(KeyState state) {
  switch (state) {
    case KeyState::Defined:
      return kBlueTextColour;
    case KeyState::Modified:
      return kGreenTextColour;
    case KeyState::Blank:
      break;
  }
  return kBlackColour;
}

}  // namespace zeph
