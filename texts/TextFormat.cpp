/*
 * Expands numbered placeholders in one left-to-right pass, appending to a separate output string.
 */
#include "texts/TextFormat.h"

namespace zeph {

std::string FormatText(std::string_view text, std::initializer_list<TextArg> args) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '%' || i + 1 == text.size()) {
      out += c;
      continue;
    }
    const char next = text[i + 1];
    if (next == '%') {
      out += '%';
      ++i;
      continue;
    }
    if (next >= '1' && next <= '9') {
      const auto index = static_cast<std::size_t>(next - '1');
      // With two values, %3 gives index 2 and fails this test, so the percent sign and then the 3
      // are copied.
      if (index < args.size()) {
        out += (args.begin() + index)->Text();
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace zeph
