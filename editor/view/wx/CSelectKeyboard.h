#pragma once

#include <wx/dialog.h>

// "Select Keyboard": the confirmation before every model switch, since the
// switch throws the template away. Yes is OK; No, Escape and the close box
// are Cancel.
class CSelectKeyboard final : public wxDialog {
 public:
  CSelectKeyboard();
};
