#pragma once

#include <wx/event.h>

#include <optional>

#include "editor/keys/wx/KeyTranslation.h"
#include "editor/view/EditorView.h"
#include "editor/view/OutputPanel.h"

// Where the view's key presses go: to the output test while it runs, else to
// the map.
class KeyRouter {
 public:
  KeyRouter(zeph::HeldKeys& held, zeph::EditorView& editor, zeph::OutputPanel& outputTest)
      : held_(held), editor_(editor), outputTest_(outputTest) {}

  void KeyDown(wxKeyEvent& event);
  void KeyUp(wxKeyEvent& event);

 private:
  std::optional<zeph::KeyStroke> StrokeOf(wxKeyEvent& event, bool keyUp);

  zeph::HeldKeys& held_;
  zeph::EditorView& editor_;
  zeph::OutputPanel& outputTest_;
};
