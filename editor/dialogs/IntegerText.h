#pragma once

#include <optional>
#include <string_view>

namespace zeph {

// The integer an edit box holds: blanks (spaces, tabs) around an optional sign
// and decimal digits, nothing else. A number beyond the range of int comes back
// as the nearest int, so a range check still refuses it. No integer: nullopt.
std::optional<int> ParseInteger(std::string_view text);

}  // namespace zeph
