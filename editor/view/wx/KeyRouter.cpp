/*
 * Translates each key event into a stroke and gives it to the output test or the editor. The
 * receiver is chosen per event, so a test that starts between a press and its release gets only
 * the release.
 */
#include "editor/view/wx/KeyRouter.h"

// Alt combinations and F10 belong to the menu and go on to it; keys without
// a code give nothing.
std::optional<zeph::KeyStroke> KeyRouter::StrokeOf(wxKeyEvent& event, bool keyUp) {
  // Translation comes first, so held_ is passed along even for strokes dropped below.
  const zeph::KeyStroke stroke = zeph::TranslateKeyEvent(event, keyUp, held_);
  // Tested before the zero code, so a system key is skipped on to the menu whatever its code.
  if (stroke.systemKey) {
    event.Skip();
    return std::nullopt;
  }
  // Not skipped, so the event counts as handled and goes no further.
  if (stroke.virtualKey == 0)
    return std::nullopt;
  return stroke;
}

void KeyRouter::KeyDown(wxKeyEvent& event) {
  const std::optional<zeph::KeyStroke> stroke = StrokeOf(event, false);
  if (!stroke)
    return;
  const auto virtualKey = static_cast<unsigned>(stroke->virtualKey);
  if (outputTest_.TestActive())
    outputTest_.KeyDown(virtualKey, stroke->keyFlags, zeph::CapsLockOn() ? 1 : 0);
  else
    editor_.OnKeyDown(virtualKey, stroke->keyFlags, zeph::CapsLockOn());
}

void KeyRouter::KeyUp(wxKeyEvent& event) {
  const std::optional<zeph::KeyStroke> stroke = StrokeOf(event, true);
  if (!stroke)
    return;
  if (outputTest_.TestActive())
    outputTest_.KeyUp(stroke->keyFlags);
  else
    editor_.OnKeyUp(static_cast<unsigned>(stroke->virtualKey), stroke->keyFlags);
}
