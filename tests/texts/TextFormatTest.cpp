#include <gtest/gtest.h>

#include <string>

#include "texts/TextFormat.h"

namespace {

struct FormatCase {
  const char* text;
  std::string expected;
};

// Every case fills the same three values: "a", 42 and the string "%1".
class TextFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(TextFormatTest, FillsPlaceholders) {
  const std::string selfReferring = "%1";
  EXPECT_EQ(zeph::FormatText(GetParam().text, {"a", 42, selfReferring}), GetParam().expected)
      << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFormatTest,
    testing::Values(FormatCase{"", ""}, FormatCase{"no placeholder", "no placeholder"},
                    FormatCase{"%1 then %2", "a then 42"},
                    FormatCase{"%2 before %1", "42 before a"}, FormatCase{"%1%1-%2%1", "aa-42a"},
                    // A value is put in as it is, not read for placeholders.
                    FormatCase{"<%3>", "<%1>"},
                    // No value for %4 or %9: the placeholder stays visible.
                    FormatCase{"%4 and %9", "%4 and %9"}, FormatCase{"%2%%", "42%"},
                    FormatCase{"100%% of %1", "100% of a"}, FormatCase{"%%1", "%1"},
                    // Placeholders have one digit: %10 is %1 followed by 0.
                    FormatCase{"%10", "a0"}, FormatCase{"%0 %x", "%0 %x"},
                    FormatCase{"ends in %", "ends in %"}, FormatCase{"line\n%2\n", "line\n42\n"}));

TEST(TextFormat, WritesNumbersOfEveryWidthAndSign) {
  EXPECT_EQ(zeph::FormatText("%1 %2 %3 %4",
                             {-7, std::size_t{18446744073709551615u}, static_cast<short>(-1), 0L}),
            "-7 18446744073709551615 -1 0");
}

TEST(TextFormat, WritesACharacterAsItselfAndNoValuesAsTheTextAlone) {
  EXPECT_EQ(zeph::FormatText("[%1]", {'x'}), "[x]");
  EXPECT_EQ(zeph::FormatText("Count=%1"), "Count=%1");
  EXPECT_EQ(zeph::FormatText("%1", {std::string_view("view")}), "view");
}

TEST(TextFormat, FillsAllNinePlaceholders) {
  EXPECT_EQ(zeph::FormatText("%9%8%7%6%5%4%3%2%1", {1, 2, 3, 4, 5, 6, 7, 8, 9}), "987654321");
}

}  // namespace
