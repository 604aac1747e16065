/*
 * Converts between byte strings and wxString through Latin-1, so bytes from 0x00 to 0xFF survive a
 * round trip.
 */
#include "editor/dialogs/wx/SingleByteText.h"

#include <wx/strconv.h>

wxString ShownText(std::string_view bytes) {
  return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

std::string SingleByteText(const wxString& text) {
  std::string bytes;
  bytes.reserve(text.length());
  for (const wxUniChar c : text)
    bytes += c.GetValue() < 0x100 ? static_cast<char>(c.GetValue()) : '?';
  return bytes;
}
