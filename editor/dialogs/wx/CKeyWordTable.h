#pragma once

#include <wx/dialog.h>

class wxKeyEvent;

// The read-only text that lists the key words.
constexpr int kKeyWordTextId = 111;

// "Special Function Key Word Table": the key words of the notation with what
// each one stands for. It has no buttons; the close box or Escape closes it.
class CKeyWordTable final : public wxDialog {
 public:
  explicit CKeyWordTable(wxWindow* parent = nullptr);

 private:
  void OnCharHook(wxKeyEvent& event);
};
