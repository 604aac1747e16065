#pragma once

#include <string>

namespace zeph::cli {

// A key text, legend or card string as a terminal may show it: control
// characters as \xNN, so that output never drives the terminal; with
// cardWords, CR, LF and TAB as the words the card reader settings use.
std::string Printable(const std::string& text, bool cardWords = false);

}  // namespace zeph::cli
