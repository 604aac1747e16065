#pragma once

#include <wx/window.h>

#include "editor/keys/wx/KeyTranslation.h"

class CZEPHView;

// The window the view draws in: a child of the main frame for the program's
// whole life. It hands paints, clicks and keys to the view attached to it.
class ViewCanvas final : public wxWindow {
 public:
  explicit ViewCanvas(wxWindow* parent);

  void Attach(CZEPHView* view) { view_ = view; }
  void Detach() { view_ = nullptr; }
  CZEPHView* View() const { return view_; }

  // The size of the view's fixed picture.
  static wxSize PictureSize();
  zeph::HeldKeys& HeldKeys() { return held_; }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnKillFocus(wxFocusEvent& event);

  CZEPHView* view_ = nullptr;
  zeph::HeldKeys held_;
};
