#pragma once

#include <wx/strconv.h>
#include <wx/string.h>

#include <string>

// Key texts and legends as the view's OEM font shows their bytes: code page
// 437, so byte 157 is the yen sign. The bytes themselves stay as they are.
class OemText {
 public:
  OemText() : codePage437_(wxFONTENCODING_CP437) {}
  wxString operator()(const std::string& bytes) const {
    return wxString(bytes.data(), codePage437_, bytes.size());
  }

 private:
  wxCSConv codePage437_;
};
