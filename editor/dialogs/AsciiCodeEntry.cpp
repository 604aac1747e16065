/*
 * Checks the text of a code box, giving either the code or the message that refuses it.
 */
#include "editor/dialogs/AsciiCodeEntry.h"

#include "editor/dialogs/IntegerText.h"
#include "texts/EditorTexts.h"
#include "texts/TextFormat.h"

namespace zeph {

std::string IntegerRangeMessage(int lower, int upper) {
  return FormatText(kIntegerRangeMessage, {lower, upper});
}

AsciiCodeCheck CheckAsciiCode(std::string_view boxText) {
  const std::optional<int> value = ParseInteger(boxText);
  if (!value)
    return {std::nullopt, FormatText(kNotAnIntegerMessage)};
  // Both bounds are valid codes: 1 and 240 pass, 0 and 241 get the range message.
  if (*value < kMinAsciiCode || *value > kMaxAsciiCode)
    return {std::nullopt, IntegerRangeMessage(kMinAsciiCode, kMaxAsciiCode)};
  return {value, {}};
}

std::string AsciiCodeText(int code) {
  return std::to_string(code);
}

}  // namespace zeph
