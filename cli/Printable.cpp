/*
 * Replaces control bytes one by one; bytes from 0x80 up pass unchanged, so UTF-8 text stays whole.
 * A backslash passes too, so a typed \x1B looks like an escaped ESC.
 */
#include "cli/Printable.h"

#include <cstdio>

namespace zeph::cli {

std::string Printable(const std::string& text, bool cardWords) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (cardWords && byte == 0x0D) {
      shown += "[CR]";
    } else if (cardWords && byte == 0x0A) {
      shown += "[LF]";
    } else if (cardWords && byte == 0x09) {
      shown += "[TB]";
    } else if (byte < 0x20 || byte == 0x7F) {
      // Four characters and the terminator: ESC becomes \x1B.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace zeph::cli
