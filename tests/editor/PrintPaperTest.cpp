// The paper chosen in the toolkit's page setup as the legend sheet's paper.
#include <gtest/gtest.h>

#include "sheet/wx/PrintPaper.h"

namespace zeph::test {
namespace {

// Feeds paper and orientation pairs through TakePaper and checks the sheet options it fills in.
// Orientation alone decides landscape: wxPAPER_LETTER_ROTATED with wxPORTRAIT still gives false.
TEST(PrintPaper, LetterPapersAreLetterEveryOtherPaperA4AndLandscapeTurnsIt) {
  struct Case {
    wxPaperSize paper;
    wxPrintOrientation orientation;
    Paper expected;
    bool landscape;
  };
  const Case cases[] = {
      {wxPAPER_A4, wxPORTRAIT, Paper::A4, false},
      {wxPAPER_A4, wxLANDSCAPE, Paper::A4, true},
      {wxPAPER_LETTER, wxPORTRAIT, Paper::Letter, false},
      {wxPAPER_LETTER, wxLANDSCAPE, Paper::Letter, true},
      {wxPAPER_LETTERSMALL, wxPORTRAIT, Paper::Letter, false},
      {wxPAPER_LETTER_ROTATED, wxPORTRAIT, Paper::Letter, false},
      {wxPAPER_LEGAL, wxPORTRAIT, Paper::A4, false},
      {wxPAPER_A3, wxLANDSCAPE, Paper::A4, true},
      {wxPAPER_NONE, wxPORTRAIT, Paper::A4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.paper));
    wxPrintData data;
    data.SetPaperId(c.paper);
    data.SetOrientation(c.orientation);
    SheetOptions options;
    // Both options start as the opposite of what is expected, so TakePaper has to write each of
    // them. For A4 portrait they begin as Letter and landscape; a value left untouched would fail.
    options.paper = c.expected == Paper::A4 ? Paper::Letter : Paper::A4;
    options.landscape = !c.landscape;
    TakePaper(data, options);
    EXPECT_EQ(options.paper, c.expected);
    EXPECT_EQ(options.landscape, c.landscape);
  }
}

}  // namespace
}  // namespace zeph::test
