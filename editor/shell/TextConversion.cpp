/*
 * Converts between the core's byte strings and the toolkit's strings.
 */
#include "editor/shell/TextConversion.h"

wxString MessageText(const std::string& text) {
  wxString shown = wxString::FromUTF8(text.data(), text.size());
  // FromUTF8 gives an empty string for bytes that are not valid UTF-8.
  if (shown.empty() && !text.empty())
    shown = wxString::From8BitData(text.data(), text.size());
  return shown;
}

std::string PathBytes(const wxString& path) {
  return path.utf8_string();
}
