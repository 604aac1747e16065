#pragma once

#include <wx/gdicmn.h>

class wxDialog;
class wxWindow;

// Creates the dialog from its layout among the program's dialog resources,
// without a parent window unless one is given, its labels widened to fit
// this system's font; false when the layout is missing (the toolkit has
// logged why).
bool LoadDialogLayout(wxDialog& dialog, const char* resourceName, wxWindow* parent = nullptr);

// A few controls of these dialogs are given at fixed pixels, measured on a
// dialog whose font (MS Sans Serif 8) has base units of 6 by 13 pixels. Taken
// through dialog units, the rectangle (right and bottom exclusive) keeps its
// place among the controls laid out in dialog units with any font.
wxRect AtFixedPixels(const wxWindow& dialog, int left, int top, int right, int bottom);
