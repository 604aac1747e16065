#pragma once

#include <string>

#include "document/TemplateComparison.h"

namespace zeph::cli {

// One line per key and per setting that differ, first side before "->":
//   key 5 at position 3 (legend A): "abc" -> "abd"
//   setting KeyBeep: 0 -> 1
std::string DifferenceText(const TemplateComparison& comparison);

// A setting's value as the lines show it: a bit as 0 or 1, a number in
// decimal, a string quoted with the card reader's words for CR, LF and TAB.
std::string SettingText(const SettingValue& value);

}  // namespace zeph::cli
