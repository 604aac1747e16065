#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

// The OK button of a native dialog that the toolkit builds without wx
// buttons (the file dialog). Where the platform offers no way, setting does
// nothing and reading gives an empty text.
void SetAcceptLabel(wxDialog& dialog, const wxString& label);
wxString GetAcceptLabel(const wxDialog& dialog);
