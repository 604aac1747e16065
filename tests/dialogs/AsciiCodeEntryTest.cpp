/*
 * Checks the text entry of an ASCII code as a table of typed texts against the code or message
 * each must give. One message answers text that is no integer, another an integer outside 1 to
 * 240, and the last tests cover the range message for other bounds and the way back from code to
 * text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor/dialogs/AsciiCodeEntry.h"

namespace zeph {
namespace {

constexpr const char* kRangeMessage = "Enter an integer between 1 and 240.";

struct EntryCase {
  const char* text;
  std::optional<int> code;
  const char* message;  // "" with a code
};

// The order of the two checks shows in the table: "-65" is an integer, so it gets the range
// message, while "-" gets the other. 4294967361 is 2^32 + 65, so a parser cutting it to 32 bits
// would accept it as 65.
TEST(CheckAsciiCode, AcceptsCodesFrom1To240AndNamesTheFaultOfAnyOtherText) {
  const EntryCase cases[] = {
      {"32", 32, ""},
      {"1", 1, ""},
      {"240", 240, ""},
      {"0", std::nullopt, kRangeMessage},
      {"241", std::nullopt, kRangeMessage},
      {"-65", std::nullopt, kRangeMessage},
      // Blanks around the number and a plus sign still make an integer.
      {"  65\t", 65, ""},
      {"+7", 7, ""},
      {"007", 7, ""},
      // Too large for any integer type: refused by range, never wrapped around into it.
      {"4294967361", std::nullopt, kRangeMessage},
      {"99999999999999999999", std::nullopt, kRangeMessage},
      {"-99999999999999999999", std::nullopt, kRangeMessage},
      {"", std::nullopt, "Enter an integer."},
      {"   ", std::nullopt, "Enter an integer."},
      {"A", std::nullopt, "Enter an integer."},
      {"12a", std::nullopt, "Enter an integer."},
      {"1 2", std::nullopt, "Enter an integer."},
      {"6.5", std::nullopt, "Enter an integer."},
      {"-", std::nullopt, "Enter an integer."},
      {"0x41", std::nullopt, "Enter an integer."},
  };
  for (const EntryCase& c : cases) {
    const AsciiCodeCheck check = CheckAsciiCode(c.text);
    EXPECT_EQ(check.code, c.code) << '"' << c.text << '"';
    EXPECT_EQ(check.message, c.message) << '"' << c.text << '"';
  }
}

TEST(IntegerRangeMessage, FillsInBothBounds) {
  EXPECT_EQ(IntegerRangeMessage(1, 240), kRangeMessage);
  EXPECT_EQ(IntegerRangeMessage(-3, 12), "Enter an integer between -3 and 12.");
}

TEST(AsciiCodeText, ShowsTheCodeInDecimalAndReadsBack) {
  EXPECT_EQ(AsciiCodeText(kOfferedAsciiCode), "32");
  // Uses the upper bound, so the text written for the largest code must still be accepted.
  EXPECT_EQ(CheckAsciiCode(AsciiCodeText(240)).code, 240);
}

}  // namespace
}  // namespace zeph
