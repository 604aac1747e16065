/*
 * Reads an edit box's text as an int, stripping the outer blanks first, then one sign, then taking
 * digits to the end.
 */
#include "editor/dialogs/IntegerText.h"

#include <limits>

namespace zeph {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<int> ParseInteger(std::string_view text) {
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);

  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Refuses an empty or all-blank box and a sign with nothing after it.
  if (text.empty())
    return std::nullopt;

  // Accumulated as a magnitude one beyond int's largest, where it stops growing.
  constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  long long magnitude = 0;
  for (char c : text) {
    if (!IsDigit(c))
      return std::nullopt;
    // Growth stops at the limit so that long input cannot overflow, but later characters are still
    // checked: "99999999999x" is refused.
    if (magnitude < kLimit)
      magnitude = magnitude * 10 + (c - '0');
  }
  // The last step can overshoot: 999999999 followed by a 9 gives 9999999999.
  if (magnitude > kLimit)
    magnitude = kLimit;
  // The limit, 2147483648, negates exactly to the smallest int.
  if (negative)
    return static_cast<int>(-magnitude);
  return static_cast<int>(magnitude == kLimit ? kLimit - 1 : magnitude);
}

}  // namespace zeph
