// zeph-cli render run from a shell: the sheets it writes are read back (the
// PNG by Cairo, the PDF by the PDF tools, the SVG by xmllint) and held
// against the layout worked out here with the same fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "cli/ShellRun.h"
#include "models/KeyLayout.h"
#include "models/KeyboardModel.h"
#include "sheet/SheetLayout.h"
#include "sheet/cairo/PangoTextMeasure.h"
#include "sheet_cairo/SheetImage.h"
#include "support/TempFolder.h"
#include "texttemplates/TextTemplate.h"

namespace zeph {
namespace {

using test::RunShell;
using test::SheetImage;
using test::TempFolder;

// The exit code expected for bad arguments and for an output that is the template itself.
constexpr int kUsage = 2;
// The exit code expected when a text file does not have the rows the template needs.
constexpr int kRowCountWrong = 9;

// The model's sheet as render lays it out from a fresh template, the legends
// replaced where legends names them (by position; an empty one is kept).
SheetResult ExpectedSheet(const KeyboardModel& model, const SheetOptions& options,
                          const std::vector<std::string>& legends = {}) {
  // The template name and date are fixed, as the tests compare only paper, pages and keys with
  // this result and not the header's text. The loop below indexes the layout by position, so
  // legends must not have more entries than the layout has keys.
  SheetSource source;
  source.typeCode = model.typeCode;
  source.modelName = model.name;
  source.templateName = "t.tpl";
  source.date = "2000-01-01";
  LoadLayout(model.typeCode, source.layout);
  for (std::size_t i = 0; i < legends.size(); ++i) {
    if (!legends[i].empty())
      source.layout.legend[i] = legends[i];
  }
  const PangoTextMeasure measure;
  return LayOutSheet(source, options, measure);
}

// Adds up the keys of all pages, as a sheet may spread one keyboard over several.
std::size_t KeyCount(const LegendSheet& sheet) {
  std::size_t keys = 0;
  for (const SheetPage& page : sheet.pages)
    keys += page.keys.size();
  return keys;
}

// The text template of a fresh template of the model with these legends
// first (an empty one is the model's).
std::string TextTemplateWith(const KeyboardModel& model, const std::vector<std::string>& legends) {
  // The same rule as in ExpectedSheet: an empty entry keeps the model's legend. The two must stay
  // alike, since one makes the file the program reads and the other the layout its output is held
  // against.
  KeyLayout layout;
  LoadLayout(model.typeCode, layout);
  for (std::size_t i = 0; i < legends.size(); ++i) {
    if (!legends[i].empty())
      layout.legend[i] = legends[i];
  }
  return FormatTextTemplate(layout, KeyTexts{});
}

// Gives -1 when pdfinfo fails or prints no page count. No layout has that many pages, so the
// caller's comparison fails instead of the test stopping on an exception.
int PdfPages(const TempFolder& folder, const std::string& pdf) {
  const auto info = RunShell(folder, "pdfinfo " + pdf);
  std::smatch pages;
  // The matches point into info.out, so info has to live as long as pages is used.
  if (info.exitCode != 0 || !std::regex_search(info.out, pages, std::regex("Pages: +([0-9]+)")))
    return -1;
  return std::stoi(pages[1]);
}

// The pages pdftoppm draws from the PDF.
int PagesDrawn(const TempFolder& folder, const std::string& pdf) {
  // The folder is made anew so that pages of an earlier PDF are not counted. The pipe binds
  // tighter than &&, so a failure of pdftoppm still reaches the exit code and gives -1. The low
  // resolution is enough because only the number of files matters.
  const auto drawn = RunShell(folder, "rm -rf pages && mkdir pages && pdftoppm -r 10 -png " + pdf +
                                          " pages/p && ls pages | wc -l");
  return drawn.exitCode == 0 ? std::stoi(drawn.out) : -1;
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

// Every key's outline is drawn where the layout has it: ink within a pixel
// of each edge's middle, and paper between the edge and the text box.
void ExpectFramesAsLaidOut(const SheetImage& image, const LegendSheet& sheet) {
  for (std::size_t k = 0; k < sheet.pages.size(); ++k) {
    const int page = static_cast<int>(k);
    for (const SheetKey& key : sheet.pages[k].keys) {
      SCOPED_TRACE("page " + std::to_string(k + 1) + ", position " + std::to_string(key.position));
      for (std::size_t i = 0; i < key.outline.size(); ++i) {
        const MmPoint& a = key.outline[i];
        // The remainder joins the last corner to the first: with four corners, edge 3 runs from
        // corner 3 to corner 0.
        const MmPoint& b = key.outline[(i + 1) % key.outline.size()];
        EXPECT_TRUE(image.DarkNear(page, {(a.x + b.x) / 2, (a.y + b.y) / 2}, 1))
            << "edge " << i << " at " << (a.x + b.x) / 2 << ", " << (a.y + b.y) / 2 << " mm";
      }
      if (key.outline.size() != 4)
        continue;  // the Enter key's box holds paper outside its outline
      const MmRect& f = key.frame;
      const MmRect& t = key.textBox;
      const double midY = f.top + f.height / 2;
      const double midX = f.left + f.width / 2;
      // One point on each side, halfway between frame and text box: with the frame's left at 10 mm
      // and the text box's at 12 mm, the point is at 11 mm. Neither the outline nor a legend kept
      // in its box reaches it.
      const MmPoint inside[] = {{(f.left + t.left) / 2, midY},
                                {(f.Right() + t.Right()) / 2, midY},
                                {midX, (f.top + t.top) / 2},
                                {midX, (f.Bottom() + t.Bottom()) / 2}};
      for (const MmPoint& point : inside) {
        // White asks for more than Dark being false: a grey pixel, such as the soft edge of a
        // stray line, is neither and fails here.
        EXPECT_TRUE(image.White(image.X(point.x), image.Y(page, point.y)))
            << "inside the frame at " << point.x << ", " << point.y << " mm";
      }
    }
  }
}

TEST(Render, EveryModelToPdfSvgAndPng) {
  TempFolder folder;
  // Must agree with the --dpi 150 in the command below, since SheetImage turns millimetres into
  // pixels with it.
  constexpr int kDpi = 150;
  for (const KeyboardModel& model : ModelCatalogue()) {
    SCOPED_TRACE(model.name);
    const std::string m = std::string(" --model ") + model.name;
    // The commands are chained with &&, so one exit code answers for all four. The file names are
    // the same for every model, and each turn writes them again before they are read.
    const auto run = RunShell(folder, "$Z new t.tpl" + m + " && $Z render t.tpl s.pdf" + m +
                                          " && $Z render t.tpl s.svg" + m +
                                          " && $Z render t.tpl s.png --dpi 150" + m);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Default options stand for a render without --paper, --pitch or --landscape, so the defaults
    // of the program and of SheetOptions are held to each other.
    const SheetResult expected = ExpectedSheet(model, SheetOptions{});
    ASSERT_TRUE(expected.error.empty()) << expected.error;
    const LegendSheet& sheet = expected.sheet;
    const int pages = static_cast<int>(sheet.pages.size());

    // pdfinfo gives the page count the file declares, while PagesDrawn shows that each page can in
    // fact be drawn.
    EXPECT_EQ(PdfPages(folder, "s.pdf"), pages);
    EXPECT_EQ(PagesDrawn(folder, "s.pdf"), pages);

    const auto lint = RunShell(folder, "xmllint --noout s.svg");
    EXPECT_EQ(lint.exitCode, 0) << lint.err;
    const std::string svg = folder.Read("s.svg");
    // The closing quote belongs to the search text, so a group of a longer class name such as
    // "keys" is not counted.
    EXPECT_EQ(Count(svg, "<g class=\"key\""), KeyCount(sheet));

    const SheetImage image(folder / "s.png", kDpi, sheet.paper);
    // Stops here if the PNG could not be loaded, as the size and pixel checks below would mean
    // nothing.
    ASSERT_TRUE(image.Read());
    // Rounded to the nearest pixel: a width of 210 mm at 150 dpi is 1240.16, so 1240.
    EXPECT_EQ(image.Width(), std::lround(sheet.paper.x * kDpi / kMmPerInch));
    // A PNG has no pages, so they are stacked in one image. The page height is rounded before it
    // is multiplied: 297 mm at 150 dpi is 1754 pixels, and three pages make 5262.
    EXPECT_EQ(image.Height(), image.PageHeightPx() * pages);
    ExpectFramesAsLaidOut(image, sheet);
  }
}

TEST(Render, PdfPagesFollowPaperAndPitch) {
  struct Case {
    const char* model;
    const char* options;
    SheetOptions sheet;
    // The expected count comes from the layout code itself; this flag holds one case to more than
    // a single page independently of it. False claims nothing.
    bool severalPages;  // known to need more than one page
  };
  // In each row the options text and the SheetOptions must say the same thing, as one goes to the
  // program and the other to ExpectedSheet. "LETTER" also shows that the paper's name may be in
  // capitals.
  const Case cases[] = {
      {"PX0480", "", {kDefaultPitchMm, Paper::A4, false}, true},
      {"PX0480", "--paper letter", {kDefaultPitchMm, Paper::Letter, false}, false},
      {"PX0480", "--pitch 12", {12, Paper::A4, false}, false},
      {"PX0480", "--paper LETTER --pitch 12 --landscape", {12, Paper::Letter, true}, false},
      {"MT0260", "--paper a4 --landscape", {kDefaultPitchMm, Paper::A4, true}, false},
      {"MT0260", "--paper letter --pitch 25", {25, Paper::Letter, false}, false},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.options);
    const std::string m = std::string(" --model ") + c.model;
    const auto run =
        RunShell(folder, "$Z new t.tpl" + m + " && $Z render t.tpl s.pdf " + c.options + m);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // FindModel's result is used unchecked, so the table may name only models of the catalogue.
    const SheetResult expected = ExpectedSheet(*FindModel(c.model), c.sheet);
    ASSERT_TRUE(expected.error.empty()) << expected.error;
    const int pages = static_cast<int>(expected.sheet.pages.size());
    if (c.severalPages) {
      EXPECT_GT(pages, 1);
    }
    EXPECT_EQ(PdfPages(folder, "s.pdf"), pages);
    EXPECT_EQ(PagesDrawn(folder, "s.pdf"), pages);
    // The paper's size in points, as pdfinfo rounds it.
    const auto info = RunShell(folder, "pdfinfo s.pdf");
    std::smatch size;
    ASSERT_TRUE(
        std::regex_search(info.out, size, std::regex("Page size: +([0-9.]+) x ([0-9.]+) pts")));
    // The tolerance covers the rounding of the printed figures: 210 mm is 595.2756 points and may
    // be printed as 595.276. For landscape the expected paper already has its sides exchanged, so
    // width is compared with width.
    EXPECT_NEAR(std::stod(size[1]), expected.sheet.paper.x / kMmPerPoint, 0.01);
    EXPECT_NEAR(std::stod(size[2]), expected.sheet.paper.y / kMmPerPoint, 0.01);
  }
}

// Ink inside a key's frame lies only in its text lines' boxes, and each line
// is drawn: the text stays in its key at the size, the breaks and the cut the
// layout gave it.
void ExpectTextAsLaidOut(const SheetImage& image, int page, const SheetKey& key,
                         const TextMeasure& measure) {
  // A text line's box in pixels of the whole image, with all four edges included.
  struct PxBox {
    int left, top, right, bottom;
    bool Holds(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
  };
  // Within a pixel of its measured box, as the line is drawn with antialiasing.
  std::vector<PxBox> lines;
  // The first pass turns each line into a pixel box and asks for ink in it; the second walks the
  // frame and asks that no ink lies outside these boxes. Both are needed: a missing line would
  // pass the second, a spilling one the first.
  for (const PlacedText& line : key.text.lines) {
    const double width = measure.WidthMm(line.text, line.sizePt);
    // Ascent and descent are measured from the baseline, up and down. At 300 dpi a baseline
    // starting at 10 mm falls in pixel 118, so the box begins at 117.
    lines.push_back({image.X(line.baseline.x) - 1,
                     image.Y(page, line.baseline.y - measure.AscentMm(line.sizePt)) - 1,
                     image.X(line.baseline.x + width) + 1,
                     image.Y(page, line.baseline.y + measure.DescentMm(line.sizePt)) + 1});
    int ink = 0;
    const PxBox& box = lines.back();
    for (int y = box.top; y <= box.bottom; ++y) {
      for (int x = box.left; x <= box.right; ++x)
        ink += image.Dark(x, y) ? 1 : 0;
    }
    EXPECT_GT(ink, 0) << "the line \"" << line.text << "\" is drawn";
  }
  // Inside the frame, two pixels clear of the outline.
  const int margin = 2;
  // Without the margin the key's own outline would be taken for stray text.
  for (int y = image.Y(page, key.frame.top) + margin;
       y <= image.Y(page, key.frame.Bottom()) - margin; ++y) {
    for (int x = image.X(key.frame.left) + margin; x <= image.X(key.frame.Right()) - margin; ++x) {
      if (!image.Dark(x, y))
        continue;
      const bool inLine = std::any_of(lines.begin(), lines.end(),
                                      [&](const PxBox& box) { return box.Holds(x, y); });
      // Ends at the first stray pixel, as a spilled legend would otherwise report hundreds. Only
      // this function is left; the caller goes on with the next key.
      ASSERT_TRUE(inLine) << "ink at pixel " << x << ", " << y << " outside the text";
    }
  }
}

TEST(Render, LongLegendsStayInsideTheirKeysAsLaidOut) {
  // On MT0240 positions 0 to 5 are wide keys, 6 on narrow ones.
  const std::vector<std::string> legends = {"Cappuccino grande extra hot",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "Tea",
                                            "Cappuccino",
                                            "Cappuccino grande extra hot",
                                            "Cappuccinograndeextrahotwithfoam",
                                            "Espresso",
                                            "Coffee"};
  const KeyboardModel& model = *FindModel("MT0240");
  TempFolder folder;
  // The same legends go to the program as a text file and to ExpectedSheet directly, so both lay
  // out the same words.
  folder.Write("legends.txt", TextTemplateWith(model, legends));
  const PangoTextMeasure measure;
  // The command gives no --dpi, so this must be the resolution render uses by default.
  constexpr int kDpi = 300;
  // Gathered over both pitches, so a way of fitting that turns up at only one of them is enough.
  std::vector<Fitting> seen;
  for (const double pitch : {19.05, 12.0}) {
    // Written out by hand because std::to_string would give "19.050000". The comparison with 12.0
    // is exact, as the value comes from the same literal.
    const std::string pitchText = pitch == 12.0 ? "12" : "19.05";
    SCOPED_TRACE("pitch " + pitchText);
    const auto run = RunShell(folder,
                              "$Z new t.tpl --model MT0240 && $Z render t.tpl s.png "
                              "--model MT0240 --text legends.txt --pitch " +
                                  pitchText);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const SheetResult expected = ExpectedSheet(model, {pitch, Paper::A4, false}, legends);
    ASSERT_TRUE(expected.error.empty());
    const SheetImage image(folder / "s.png", kDpi, expected.sheet.paper);
    ASSERT_TRUE(image.Read());
    for (std::size_t k = 0; k < expected.sheet.pages.size(); ++k) {
      for (const SheetKey& key : expected.sheet.pages[k].keys) {
        SCOPED_TRACE("position " + std::to_string(key.position));
        seen.push_back(key.text.fitting);
        ExpectTextAsLaidOut(image, static_cast<int>(k), key, measure);
      }
    }
  }
  // The legends above take the layout through each way of fitting.
  for (const Fitting fitting : {Fitting::Whole, Fitting::Shrunk, Fitting::Wrapped, Fitting::Cut})
    EXPECT_NE(std::find(seen.begin(), seen.end(), fitting), seen.end())
        << static_cast<int>(fitting);
}

// The legends must fit on one line each, because the SVG is searched for the whole legend in a
// single text element.
TEST(Render, LegendsBeyondAsciiComeOutAsThemselves) {
  const std::vector<std::string> legends = {"Café", "Straße", "€5", "Fish & <Chips>"};
  const KeyboardModel& model = *FindModel("MT0240");
  TempFolder folder;
  folder.Write("legends.txt", TextTemplateWith(model, legends));
  const auto run = RunShell(folder,
                            "$Z new t.tpl --model MT0240 && "
                            "$Z render t.tpl s.svg --model MT0240 --text legends.txt && "
                            "$Z render t.tpl s.pdf --model MT0240 --text legends.txt && "
                            "xmllint --noout s.svg && pdftotext -enc UTF-8 s.pdf s.txt");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string svg = folder.Read("s.svg");
  const std::string pdfText = folder.Read("s.txt");
  // The search compares bytes, so pdftotext is told to write UTF-8, the encoding the literals are
  // expected to have.
  for (const char* legend : {"Café", "Straße", "€5"}) {
    EXPECT_NE(svg.find(std::string(">") + legend + "</text>"), std::string::npos) << legend;
    EXPECT_NE(pdfText.find(legend), std::string::npos) << legend;
  }
  // In XML the ampersand and the angle brackets of a legend must be escaped, or xmllint above
  // would already have refused the file.
  EXPECT_NE(svg.find(">Fish &amp; &lt;Chips&gt;</text>"), std::string::npos);
}

TEST(Render, FormatByExtensionOrByNameOnStandardOutput) {
  TempFolder folder;
  // Covers a format taken from the extension, one that agrees with an extension in capitals, and
  // one named for standard output, where there is no extension to go by. The format's name is
  // accepted in either case.
  const auto run = RunShell(folder,
                            "$Z new t.tpl && $Z render t.tpl s.svg && "
                            "$Z render t.tpl S.PDF --format pdf && pdfinfo S.PDF && "
                            "$Z render t.tpl - --format SVG > out.svg && "
                            "cat t.tpl | $Z render - - --format png --dpi 72 > out.png");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Byte for byte the same, so nothing in the sheet may depend on where it is written.
  EXPECT_EQ(folder.Read("out.svg"), folder.Read("s.svg"));
  // rfind from position 0 can match only at the start, so this tests the file's signature.
  EXPECT_EQ(folder.Read("out.png").rfind("\x89PNG", 0), 0u);
  EXPECT_NE(folder.Read("s.svg").find("t.tpl"), std::string::npos) << "the header names it";
  // A template from standard input is named so in the header.
  const auto piped = RunShell(folder, "$Z render - - --format svg < t.tpl");
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_NE(piped.out.find("standard input"), std::string::npos);
}

TEST(Render, UsageErrorsWriteNothing) {
  struct Case {
    const char* arguments;
    const char* told;  // a word of the message
  };
  // Each message must name the option or value at fault, so the user can find it. The row with "-"
  // for both template and text is refused because standard input can be read only once.
  const Case cases[] = {
      {"render t.tpl -", "--format"},
      {"render t.tpl s.txt", "s.txt"},
      {"render t.tpl sheet", "sheet"},
      {"render t.tpl s.pdf --format png", "disagrees"},
      {"render t.tpl - --format bmp", "bmp"},
      {"render t.tpl s.pdf --pitch 5", "--pitch"},
      {"render t.tpl s.pdf --pitch 19,05", "19,05"},
      {"render t.tpl s.pdf --paper a3", "a3"},
      {"render t.tpl s.pdf --dpi 300", "PNG"},
      {"render t.tpl s.png --dpi 50", "--dpi"},
      {"render t.tpl s.png --dpi 300x", "300x"},
      {"render t.tpl s.png --model PX9999", "PX9999"},
      {"render - s.pdf --text -", "standard input"},
      {"render t.tpl", "file names"},
      {"dump t.tpl --pitch 19", "--pitch"},
      {"export t.tpl t.txt --content", "--content"},
      // The keys do not fit, or the image would be too large to draw.
      {"render t.tpl s.pdf --pitch 30", "does not fit"},
      {"render t.tpl s.png --dpi 1200", "--dpi"},
  };
  TempFolder folder;
  ASSERT_EQ(RunShell(folder, "$Z new t.tpl").exitCode, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // Standard input is empty, so a command that does read it ends at once instead of waiting.
    const auto run = RunShell(folder, std::string("$Z ") + c.arguments + " < /dev/null");
    EXPECT_EQ(run.exitCode, kUsage);
    EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
    const auto listing = RunShell(folder, "ls");
    // sh.out and sh.err are expected beside the template in every listing. The folder is not
    // emptied between cases, so a file left by one also fails those after it.
    EXPECT_EQ(listing.out, "sh.err\nsh.out\nt.tpl\n") << "nothing written";
  }
}

TEST(Render, AnOutputIsReplacedWholeOrLeftAlone) {
  TempFolder folder;
  // Filled with one letter so that any part left over can be recognised in the new file.
  const std::string old(100000, 'x');
  folder.Write("s.pdf", old);
  folder.Write("short.txt", "Tea,\r\n");
  // One row is too few for the template, so the render fails while an older output is already
  // there.
  auto run = RunShell(folder, "$Z new t.tpl && $Z render t.tpl s.pdf --text short.txt");
  EXPECT_EQ(run.exitCode, kRowCountWrong) << run.err;
  EXPECT_EQ(folder.Read("s.pdf"), old) << "a failed render leaves the file";

  run = RunShell(folder, "$Z render t.tpl s.pdf && pdfinfo s.pdf");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string sheet = folder.Read("s.pdf");
  EXPECT_EQ(sheet.rfind("%PDF", 0), 0u);
  // Writing over the start of the old file without shortening it would leave a tail of x.
  EXPECT_EQ(sheet.find("xxxx"), std::string::npos) << "nothing of the old file is left";

  // An output that is the template, through a link, is refused.
  run = RunShell(folder, "ln -s t.tpl same.svg && $Z render t.tpl same.svg");
  EXPECT_EQ(run.exitCode, kUsage);
  EXPECT_NE(run.err.find("same file"), std::string::npos) << run.err;
  // Opening the output for writing would have emptied the template before it was read; its full
  // 2048 bytes show that this did not happen.
  EXPECT_EQ(folder.Read("t.tpl").size(), 2048u);
}

}  // namespace
}  // namespace zeph
