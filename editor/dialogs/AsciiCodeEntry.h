#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zeph {

// "Input ASCII Code": the codes a key text can hold as plain characters.
constexpr int kMinAsciiCode = 1;
constexpr int kMaxAsciiCode = 240;
// The code "&Enter ASCII Code" offers when the dialog opens.
constexpr int kOfferedAsciiCode = 32;

// kIntegerRangeMessage with its bounds filled in.
std::string IntegerRangeMessage(int lower, int upper);

// The edit box's text on OK: a code, or the message that refuses the text.
struct AsciiCodeCheck {
  std::optional<int> code;
  std::string message;
};
AsciiCodeCheck CheckAsciiCode(std::string_view boxText);

// What the edit box shows for a code.
std::string AsciiCodeText(int code);

}  // namespace zeph
