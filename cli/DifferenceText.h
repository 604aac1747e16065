#pragma once

#include <string>

#include "document/TemplateComparison.h"

namespace zeph::cli {

// One line per key and per setting that differ, first side before "->":
//   key 5 at position 3 (legend A): "abc" -> "abd"
//   setting KeyBeep: 0 -> 1
// or, when neither does, one line of the bytes that differ by their offsets:
//   bytes 0x05F2-0x05F3, 0x0700 differ though no key or setting does
std::string DifferenceText(const TemplateComparison& comparison);

// A setting's value as the lines show it: a bit as 0 or 1, a number in
// decimal, a string quoted with the card reader's words for CR, LF and TAB.
std::string SettingText(const SettingValue& value);

}  // namespace zeph::cli
