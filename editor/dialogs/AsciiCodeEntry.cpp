#include "editor/dialogs/AsciiCodeEntry.h"

#include "editor/dialogs/IntegerText.h"

namespace zeph {

std::string IntegerRangeMessage(int lower, int upper) {
  std::string message(kIntegerRangeMessage);
  const auto fill = [&message](std::string_view mark, int value) {
    const std::size_t at = message.find(mark);
    message.replace(at, mark.size(), std::to_string(value));
  };
  fill("%1", lower);
  fill("%2", upper);
  return message;
}

AsciiCodeCheck CheckAsciiCode(std::string_view boxText) {
  const std::optional<int> value = ParseInteger(boxText);
  if (!value)
    return {std::nullopt, std::string(kNotAnIntegerMessage)};
  if (*value < kMinAsciiCode || *value > kMaxAsciiCode)
    return {std::nullopt, IntegerRangeMessage(kMinAsciiCode, kMaxAsciiCode)};
  return {value, {}};
}

std::string AsciiCodeText(int code) {
  return std::to_string(code);
}

}  // namespace zeph
