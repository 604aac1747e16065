#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

// The dialogs' texts are single-byte strings; a box shows each byte as the
// character of the same code.

wxString ShownText(std::string_view bytes);
// A character beyond a single byte becomes "?".
std::string SingleByteText(const wxString& text);
