/*
 * Lays out key label sheets with LayOutSheet and checks the geometry of the result. SourceOf loads
 * a model's real key map, FixedMeasure gives text widths that don't depend on installed fonts, and
 * the result holds pages of keys, cut marks and header lines in millimetres, or an error text. One
 * parameterised test runs every catalogue model through papers, orientations and pitches, and the
 * others fix single rules such as scale, the L-shaped Enter key and cut marks. The last tests
 * cover reading the options from typed text and from a printer's page size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "models/KeyboardModel.h"
#include "sheet/SheetLayout.h"
#include "tests/sheet/FixedMeasure.h"

namespace zeph {
namespace {

// Fills in the model's map and legends but no key contents, so a test that needs contents sets
// them itself.
SheetSource SourceOf(int typeCode) {
  SheetSource source;
  source.typeCode = typeCode;
  source.modelName = ModelForTypeCode(typeCode).name;
  source.templateName = "shop.tpl";
  source.date = "2026-12-18";
  LoadLayout(typeCode, source.layout);
  return source;
}

// Allows a billionth of a millimetre for rounding, since a key may lie exactly on the margin.
bool Inside(const MmRect& inner, const MmRect& outer) {
  constexpr double e = 1e-9;
  return inner.left >= outer.left - e && inner.top >= outer.top - e &&
         inner.Right() <= outer.Right() + e && inner.Bottom() <= outer.Bottom() + e;
}

// The comparisons are strict, so rectangles that only share an edge don't overlap.
bool Overlap(const MmRect& a, const MmRect& b) {
  return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

// The rectangles a key's paper covers: its frame, or the two arms of an L.
std::vector<MmRect> Parts(const SheetKey& key) {
  // Six corners mean an L, which is split at the height of corner 4. The upper part runs from
  // corner 0 across to corner 1, the lower from corner 4 to corner 2. Using the frame instead
  // would also cover the notch and report an overlap with a key that rightly lies in it.
  const std::vector<MmPoint>& o = key.outline;
  if (o.size() != 6)
    return {key.frame};
  return {{o[0].x, o[0].y, o[1].x - o[0].x, o[4].y - o[0].y},
          {o[4].x, o[4].y, o[2].x - o[4].x, o[2].y - o[4].y}};
}

bool Overlap(const SheetKey& a, const SheetKey& b) {
  // An L has two parts, so up to four pairs are compared; one overlapping pair is enough.
  for (const MmRect& pa : Parts(a))
    for (const MmRect& pb : Parts(b))
      if (Overlap(pa, pb))
        return true;
  return false;
}

struct Case {
  int typeCode;
  Paper paper;
  bool landscape;
  double pitch;
};

class EveryModelOnPaper : public ::testing::TestWithParam<Case> {};

// Whatever the paper and pitch, each key of the map appears once, whole,
// within the page's margins, at its size, beside its page neighbours as on
// the map.
TEST_P(EveryModelOnPaper, PutsEachKeyOnceWholeAndAsOnTheMap) {
  const Case c = GetParam();
  const SheetSource source = SourceOf(c.typeCode);
  SheetOptions options;
  options.paper = c.paper;
  options.landscape = c.landscape;
  options.pitchMm = c.pitch;
  const SheetResult result = LayOutSheet(source, options, FixedMeasure());
  ASSERT_EQ(result.error, "");
  const MmPoint paper = result.sheet.paper;
  EXPECT_EQ(paper.x > paper.y, c.landscape);
  // Leaves 10 mm on every side: upright A4, 210 by 297 mm, gives a printable area of 190 by 277
  // mm.
  const MmRect printable{10, 10, paper.x - 20, paper.y - 20};

  // Kept across the pages, so a key repeated on a later page fails the insert below just as one
  // repeated on the same page does.
  std::set<int> seen;
  for (const SheetPage& page : result.sheet.pages) {
    ASSERT_FALSE(page.keys.empty());
    ASSERT_EQ(page.header.size(), 2u);
    EXPECT_NE(page.header[0].text.find(source.modelName), std::string::npos);
    EXPECT_NE(page.header[0].text.find("shop.tpl"), std::string::npos);
    EXPECT_NE(page.header[1].text.find("2026-12-18"), std::string::npos);
    // Any key of the page could serve as the reference for the distances below; the first one
    // exists, as the page isn't empty.
    const SheetKey& first = page.keys.front();
    const KeyRect& firstRect = source.layout.rect[static_cast<std::size_t>(first.position)];
    for (const SheetKey& key : page.keys) {
      EXPECT_TRUE(seen.insert(key.position).second) << key.position;
      EXPECT_TRUE(Inside(key.frame, printable)) << key.position;
      for (const SheetKey& other : page.keys) {
        if (&other != &key) {
          EXPECT_FALSE(Overlap(key, other)) << key.position << " " << other.position;
        }
      }
      for (const PlacedText& line : key.text.lines) {
        // Rebuilds the box of the line from its baseline: up by the ascent, with ascent plus
        // descent as height. The measure has to be the one the layout used, or the widths wouldn't
        // agree.
        const FixedMeasure m;
        const MmRect ink{line.baseline.x, line.baseline.y - m.AscentMm(line.sizePt),
                         m.WidthMm(line.text, line.sizePt),
                         m.AscentMm(line.sizePt) + m.DescentMm(line.sizePt)};
        EXPECT_TRUE(Inside(ink, key.textBox)) << key.position << " " << line.text;
      }
      // The map's distances, scaled alike everywhere: pages are pieces of
      // one picture.
      const KeyRect& rect = source.layout.rect[static_cast<std::size_t>(key.position)];
      // Only plain rectangles are compared, because the frame of an L spans two rectangles of the
      // map.
      if (key.outline.size() == 4 && first.outline.size() == 4) {
        // The scale is taken from the page itself and so shows only that it is uniform. Its actual
        // size is checked in KeysKeepTheModelsPitch.
        const double mmPerPx = first.frame.width / firstRect.width;
        EXPECT_NEAR(key.frame.width, rect.width * mmPerPx, 1e-6);
        EXPECT_NEAR(key.frame.height, rect.height * mmPerPx, 1e-6);
        EXPECT_NEAR(key.frame.left - first.frame.left, (rect.left - firstRect.left) * mmPerPx,
                    1e-6);
        EXPECT_NEAR(key.frame.top - first.frame.top, (rect.top - firstRect.top) * mmPerPx, 1e-6);
      }
    }
  }
  // Models of this style have an Enter key made of two map positions. The arm is drawn as part of
  // the L, so it is missing as a key of its own and the count is one lower.
  const bool arm = ModelForTypeCode(c.typeCode).style == LayoutStyle::PcStyle;
  EXPECT_EQ(static_cast<int>(seen.size()), source.layout.keyCount - (arm ? 1 : 0));
  if (arm) {
    EXPECT_EQ(seen.count(kEnterArmPosition), 0u);
  }
}

// Two papers, two orientations and two pitches make eight cases for each model.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const KeyboardModel& model : ModelCatalogue())
    for (const Paper paper : {Paper::A4, Paper::Letter})
      for (const bool landscape : {false, true})
        for (const double pitch : {kDefaultPitchMm, 15.0})
          cases.push_back({model.typeCode, paper, landscape, pitch});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Sheet, EveryModelOnPaper, ::testing::ValuesIn(Cases()));

TEST(SheetLayout, KeysKeepTheModelsPitch) {
  // One key step of the map is one pitch on paper: MT0230's 25-pixel keys
  // stand 30 pixels apart, MT0240's 35-pixel keys 50.
  for (const auto& [typeCode, keyPx, stepPx] :
       {std::tuple{kMt0230, 25, 30}, std::tuple{kMt0240, 35, 50}, std::tuple{kPx0480, 27, 30}}) {
    SheetOptions options;
    options.landscape = true;
    const SheetResult result = LayOutSheet(SourceOf(typeCode), options, FixedMeasure());
    ASSERT_EQ(result.error, "");
    bool found = false;
    for (const SheetPage& page : result.sheet.pages)
      for (const SheetKey& key : page.keys)
        if (key.outline.size() == 4 &&
            SourceOf(typeCode).layout.rect[static_cast<std::size_t>(key.position)].width == keyPx) {
          // A key of MT0230 is 25/30 of the pitch wide, one of MT0240 35/50, that is 0.7 of it.
          EXPECT_NEAR(key.frame.width, keyPx * kDefaultPitchMm / stepPx, 1e-9) << typeCode;
          found = true;
        }
    // Without this the test would also pass if no key of the given width were on the sheet.
    EXPECT_TRUE(found) << typeCode;
  }
}

// Only the number of pages is returned, not the error; a refused layout has no pages and counts as
// 0.
int PageCount(int typeCode, Paper paper, bool landscape, double pitch) {
  SheetOptions options;
  options.paper = paper;
  options.landscape = landscape;
  options.pitchMm = pitch;
  return static_cast<int>(
      LayOutSheet(SourceOf(typeCode), options, FixedMeasure()).sheet.pages.size());
}

TEST(SheetLayout, AWideMapTakesSeveralPagesAndFewerWhenTheyAreTurnedOrSmaller) {
  // PX0480's map is about 41 cm wide at the standard pitch.
  EXPECT_GE(PageCount(kPx0480, Paper::A4, false, kDefaultPitchMm), 3);
  // Upright A4 has 190 mm between the margins, so 41 cm needs at least three pages. Turned, it has
  // 277 mm, and two can be enough.
  EXPECT_LT(PageCount(kPx0480, Paper::A4, true, kDefaultPitchMm),
            PageCount(kPx0480, Paper::A4, false, kDefaultPitchMm));
  EXPECT_LT(PageCount(kPx0480, Paper::A4, false, 12.0),
            PageCount(kPx0480, Paper::A4, false, kDefaultPitchMm));
  EXPECT_EQ(PageCount(kMt0260, Paper::A4, true, kDefaultPitchMm), 1);
}

TEST(SheetLayout, TheEnterKeyIsOneLWithItsTextInTheMainPart) {
  const SheetResult result = LayOutSheet(SourceOf(kPx0480), SheetOptions(), FixedMeasure());
  ASSERT_EQ(result.error, "");
  // Points into result, which therefore has to stay alive and unchanged until the end of the test.
  const SheetKey* enter = nullptr;
  for (const SheetPage& page : result.sheet.pages)
    for (const SheetKey& key : page.keys)
      if (key.position == kEnterPosition)
        enter = &key;
  ASSERT_NE(enter, nullptr);
  ASSERT_EQ(enter->outline.size(), 6u);
  const double mmPerPx = kDefaultPitchMm / 30;
  EXPECT_NEAR(enter->frame.height, 55 * mmPerPx, 1e-9);  // arm 30 + main part 25
  EXPECT_NEAR(enter->frame.width, 57 * mmPerPx, 1e-9);
  ASSERT_EQ(enter->text.lines.size(), 1u);
  EXPECT_EQ(enter->text.lines[0].text, "Enter");
  // The text box begins below the arm, which takes the upper 30 pixels of the frame, so the legend
  // can't run into the notch.
  EXPECT_GT(enter->textBox.top, enter->frame.top + 30 * mmPerPx);
}

// At the largest pitch the space bar is wider than an upright page. A key is never split, so the
// whole sheet is refused, with the key's name in quotes in the message and no pages. The turned
// page is wide enough for the same key.
TEST(SheetLayout, AKeyTooLargeForThePageIsRefusedByName) {
  SheetOptions options;
  options.pitchMm = kMaxPitchMm;
  const SheetResult result = LayOutSheet(SourceOf(kPx0480), options, FixedMeasure());
  EXPECT_NE(result.error.find("\"Space\""), std::string::npos) << result.error;
  EXPECT_TRUE(result.sheet.pages.empty());
  options.landscape = true;
  EXPECT_EQ(LayOutSheet(SourceOf(kPx0480), options, FixedMeasure()).error, "");
}

TEST(SheetLayout, CutMarksCarryCornersOutwardAndNeverTouchAKey) {
  for (const KeyboardModel& model : ModelCatalogue()) {
    const SheetResult result =
        LayOutSheet(SourceOf(model.typeCode), SheetOptions(), FixedMeasure());
    ASSERT_EQ(result.error, "");
    for (const SheetPage& page : result.sheet.pages) {
      ASSERT_FALSE(page.cutMarks.empty());
      for (const CutMark& mark : page.cutMarks) {
        EXPECT_TRUE(mark.from.x == mark.to.x || mark.from.y == mark.to.y);
        // A mark is horizontal or vertical, so its box has no height or no width. The test for
        // crossing below uses <= so that such a flat box can still hit a key.
        const MmRect box{std::min(mark.from.x, mark.to.x), std::min(mark.from.y, mark.to.y),
                         std::abs(mark.to.x - mark.from.x), std::abs(mark.to.y - mark.from.y)};
        for (const SheetKey& key : page.keys) {
          for (const MmRect& part : Parts(key)) {
            // Takes 0.01 mm off each side, so a mark that starts at a corner or lies in line with
            // an edge isn't counted as crossing.
            const MmRect inner{part.left + 0.01, part.top + 0.01, part.width - 0.02,
                               part.height - 0.02};
            const bool crosses = box.left <= inner.Right() && inner.left <= box.Right() &&
                                 box.top <= inner.Bottom() && inner.top <= box.Bottom();
            EXPECT_FALSE(crosses) << model.name << " key " << key.position;
          }
        }
      }
    }
  }
  // A lone rectangle has two marks at each of its four corners.
  SheetSource one = SourceOf(kMt0240);
  // Only the first key remains, so no neighbour can be in the way of a mark.
  one.layout.keyCount = 1;
  const SheetResult lone = LayOutSheet(one, SheetOptions(), FixedMeasure());
  ASSERT_EQ(lone.sheet.pages.size(), 1u);
  EXPECT_EQ(lone.sheet.pages[0].cutMarks.size(), 8u);
}

TEST(SheetLayout, KeysShowLegendsOrContentAsText) {
  SheetSource source = SourceOf(kMt0240);
  source.layout.legend[0] = "Caf\xC3\xA9";  // UTF-8 from a text template
  source.layout.legend[1] = "Caf\x82";      // code page 437 from an old file
  // Contents are stored by key number, not by position, so the number of the key at position 0 is
  // looked up first.
  source.texts[static_cast<std::size_t>(source.layout.keyNumber[0])] = "[F1]\x9D";
  EXPECT_EQ(KeyShows(source, 0, SheetContent::Legend), "Caf\xC3\xA9");
  // The single byte 0x82 isn't valid UTF-8 and is read as code page 437, where it is an accented
  // e. Both spellings of the legend must come out as the same UTF-8 text.
  EXPECT_EQ(KeyShows(source, 1, SheetContent::Legend), "Caf\xC3\xA9");
  EXPECT_EQ(KeyShows(source, 0, SheetContent::Content), "[F1]\xC2\xA5");  // yen
  EXPECT_EQ(KeyShows(source, 2, SheetContent::Content), "");

  SheetOptions options;
  options.content = SheetContent::Content;
  options.landscape = true;
  const SheetResult result = LayOutSheet(source, options, FixedMeasure());
  ASSERT_EQ(result.error, "");
  const SheetKey& first = result.sheet.pages.at(0).keys.at(0);
  // Makes sure that the following lines really look at the key whose content was set above.
  ASSERT_EQ(first.position, 0);
  ASSERT_EQ(first.text.lines.size(), 1u);
  EXPECT_EQ(first.text.lines[0].text, "[F1]\xC2\xA5");
  // A key without content stays on the sheet, with no lines of text.
  EXPECT_TRUE(result.sheet.pages.at(0).keys.at(2).text.lines.empty());
}

TEST(SheetOptions, PitchAndPaperAsTyped) {
  // The range is 10 to 30 with both ends included. Digits with one point are accepted, even with
  // nothing after it, but no sign, exponent, comma, unit or leading space.
  EXPECT_EQ(PitchFromText("19.05"), 19.05);
  EXPECT_EQ(PitchFromText("10"), 10.0);
  EXPECT_EQ(PitchFromText("30."), 30.0);
  for (const char* bad : {"", ".", "9.99", "30.01", "-15", "1e1", "19,05", "15mm", " 15", "nan"})
    EXPECT_FALSE(PitchFromText(bad).has_value()) << bad;
  EXPECT_EQ(PaperFromName("A4"), Paper::A4);
  EXPECT_EQ(PaperFromName("letter"), Paper::Letter);
  EXPECT_FALSE(PaperFromName("legal").has_value());
  // Letter is 11 inches long, 11 x 25.4 = 279.4 mm, and turned the long side is x.
  EXPECT_NEAR(PaperSize(Paper::Letter, true).x, 279.4, 1e-9);
}

TEST(SheetOptions, APrintersPageSizeInWholeMillimetresNamesItsPaper) {
  // Letter measures 215.9 by 279.4 mm, so a size in whole millimetres may say 215 or 216, and both
  // must be recognised. The last row and the one before it match neither paper and end as upright
  // A4.
  const struct {
    double width, height;
    Paper paper;
    bool landscape;
  } cases[] = {{210, 297, Paper::A4, false},     {297, 210, Paper::A4, true},
               {215, 279, Paper::Letter, false}, {279, 216, Paper::Letter, true},
               {216, 356, Paper::A4, false},     {148, 210, Paper::A4, false}};
  for (const auto& c : cases) {
    SheetOptions options;
    // The options start as the opposite of what is expected, so a value that was left untouched
    // fails.
    options.paper = c.paper == Paper::A4 ? Paper::Letter : Paper::A4;
    options.landscape = !c.landscape;
    TakePaperOfSize(c.width, c.height, options);
    EXPECT_EQ(options.paper, c.paper) << c.width << " x " << c.height;
    EXPECT_EQ(options.landscape, c.landscape) << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace zeph
