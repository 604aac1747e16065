/*
 * FitText is run on a fixed box with a FixedMeasure, so the expected sizes and line breaks can be
 * worked out by hand from the character count. A table of legends covers each way of fitting and
 * checks that the placed lines stay in the box; two further tests pin the exact shrunk size and
 * the box that is too low for a line.
 */
#include <gtest/gtest.h>

#include "sheet/TextFit.h"
#include "tests/sheet/FixedMeasure.h"

namespace zeph {
namespace {

// A key's text box at the standard pitch: 10 pt gives 2.1 mm a character,
// 6 pt 1.27 mm (eleven characters a line); a line at 6 pt is 2.1 mm high
// (three lines).
constexpr MmRect kBox{5, 5, 15, 7};
constexpr TextSizes kSizes{10, 6};

struct FitCase {
  const char* text;
  Fitting fitting;
  std::vector<std::string> lines;
};

class FitTextCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTextCases, ShrinksThenWrapsThenCutsAndStaysInTheBox) {
  const FitCase c = GetParam();
  const FixedMeasure measure;
  const FittedText fitted = FitText(c.text, kBox, kSizes, measure);
  EXPECT_EQ(fitted.fitting, c.fitting);
  std::vector<std::string> lines;
  for (const PlacedText& line : fitted.lines) {
    lines.push_back(line.text);
    EXPECT_GE(line.baseline.x, kBox.left);
    EXPECT_LE(line.baseline.x + measure.WidthMm(line.text, line.sizePt), kBox.Right() + 1e-9);
    EXPECT_GE(line.baseline.y - measure.AscentMm(line.sizePt), kBox.top);
    EXPECT_LE(line.baseline.y + measure.DescentMm(line.sizePt), kBox.Bottom() + 1e-9);
    EXPECT_GE(line.sizePt, kSizes.minimumPt);
    EXPECT_LE(line.sizePt, kSizes.fullPt);
  }
  EXPECT_EQ(lines, c.lines);
}

// Widths go by characters, not bytes: "Café crème" is 10 characters (12.7 mm at 6 pt, so one line)
// but 12 bytes, which would take 15.24 mm. "Straß" and "enbah" plus the ellipsis make exactly the
// eleven characters of a line. The literal is split after \x9F because the following e would be
// read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, FitTextCases,
    ::testing::Values(
        FitCase{"Total", Fitting::Whole, {"Total"}}, FitCase{"  Void  ", Fitting::Whole, {"Void"}},
        FitCase{"Espresso", Fitting::Shrunk, {"Espresso"}},
        FitCase{"Caf\xC3\xA9 cr\xC3\xA8me", Fitting::Shrunk, {"Caf\xC3\xA9 cr\xC3\xA8me"}},
        FitCase{"Latte macchiato", Fitting::Wrapped, {"Latte", "macchiato"}},
        FitCase{"Tea with milk and sugar", Fitting::Wrapped, {"Tea with", "milk and", "sugar"}},
        FitCase{"Cappuccino grande extra hot milk",
                Fitting::Cut,
                {"Cappuccino", "grande", "extra hot\xE2\x80\xA6"}},
        FitCase{"Stra\xC3\x9F"
                "enbahnfahrkarte",
                Fitting::Cut,
                {"Stra\xC3\x9F"
                 "enbah\xE2\x80\xA6"}},
        FitCase{"", Fitting::Whole, {}}));

// Eight characters take about 15.2 mm at 9 pt and 14.4 mm at 8.5 pt.
TEST(FitText, ShrinksNoFurtherThanTheLineNeeds) {
  const FixedMeasure measure;
  const FittedText fitted = FitText("Espresso", kBox, kSizes, measure);
  ASSERT_EQ(fitted.lines.size(), 1u);
  // The largest half-point step at which eight characters fit 15 mm.
  EXPECT_DOUBLE_EQ(fitted.lines[0].sizePt, 8.5);
}

// The lowest line is 2.1 mm high and the box 1 mm, so the text is lost and counts as cut, unlike
// an empty text, which is whole.
TEST(FitText, ABoxTooLowForOneLineGetsNoText) {
  const FittedText fitted = FitText("Total", MmRect{0, 0, 15, 1}, kSizes, FixedMeasure());
  EXPECT_TRUE(fitted.lines.empty());
  EXPECT_EQ(fitted.fitting, Fitting::Cut);
}

}  // namespace
}  // namespace zeph
