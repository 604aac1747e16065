#pragma once

#include <wx/string.h>

#include <string>

// Texts of the core are 8-bit strings: file paths as the file system holds
// them (UTF-8 on Linux), messages that may quote such paths.

// A message of the core for a message box: UTF-8 when it is, else byte by byte.
wxString MessageText(const std::string& text);
// A path chosen in a dialog, for the core's file operations.
std::string PathBytes(const wxString& path);
