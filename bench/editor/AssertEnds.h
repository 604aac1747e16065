#pragma once

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>

namespace zeph::bench {

// A toolkit assertion ends the program with its text on the error output:
// nobody is there to answer its dialog, and figures measured past it would
// mean nothing.
inline void EndOnAssert(const wxString& file, int line, const wxString& function,
                        const wxString& condition, const wxString& message) {
  std::fprintf(stderr, "%s:%d: %s: assertion %s failed: %s\n", file.utf8_str().data(), line,
               function.utf8_str().data(), condition.utf8_str().data(), message.utf8_str().data());
  std::fflush(stderr);
  std::_Exit(3);
}

}  // namespace zeph::bench
