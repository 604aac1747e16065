#pragma once

#include <wx/string.h>

#include <initializer_list>
#include <string_view>

#include "texts/TextFormat.h"

// A text of the view's picture with its values filled in.
inline wxString ViewText(std::string_view text, std::initializer_list<zeph::TextArg> args = {}) {
  return wxString::FromUTF8(zeph::FormatText(text, args));
}
