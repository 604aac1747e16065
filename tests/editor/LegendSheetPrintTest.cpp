// The legend sheet from the Template menu, chosen and answered with real
// input: the print preview shows the sheet's pages and closes with its
// button; the system's print dialog prints it to a PDF file; Page Setup turns
// the paper; a pitch at which a key does not fit the page prints nothing and
// says why.
#include <wx/image.h>
#include <wx/print.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "models/KeyLayout.h"
#include "sheet/SheetLayout.h"
#include "tests/editor/EditorHarness.h"
#include "tests/editor/EditorProgram.h"
#include "tests/editor/screenshots/ScreenCapture.h"
#include "tests/support/TempFolder.h"

namespace zeph::test {
namespace {

constexpr int kPx0480 = 2013;

// The layout's page count depends on the keys' sizes alone: any measure
// gives it.
class RoughMeasure final : public TextMeasure {
 public:
  double WidthMm(std::string_view text, double sizePt) const override {
    return 0.6 * sizePt * kMmPerPoint * static_cast<double>(text.size());
  }
  double AscentMm(double sizePt) const override { return 0.8 * sizePt * kMmPerPoint; }
  double DescentMm(double sizePt) const override { return 0.2 * sizePt * kMmPerPoint; }
};

// How many pages the legend sheet of a new PX0480 template has.
std::size_t ExpectedPages(bool landscape) {
  SheetSource source;
  source.typeCode = kPx0480;
  source.modelName = "PX0480";
  LoadLayout(kPx0480, source.layout);
  SheetOptions options;
  options.landscape = landscape;
  const SheetResult result = LayOutSheet(source, options, RoughMeasure());
  EXPECT_EQ(result.error, "");
  return result.sheet.pages.size();
}

// The Template menu's items from its last one (Exit) upwards.
const std::vector<std::string> kPageSetupKeys = {"Up", "Up", "Return"};
const std::vector<std::string> kPrintPreviewKeys = {"Up", "Up", "Up", "Return"};
const std::vector<std::string> kPrintKeys = {"Up", "Up", "Up", "Up", "Return"};

// The page of a preview on the screen: the white area's bounds, and how many
// dark pixels lie inside it.
struct PageOnScreen {
  wxRect bounds;
  int darkPixels = 0;
};
PageOnScreen FindPage(const wxImage& picture) {
  int left = picture.GetWidth(), top = picture.GetHeight(), right = -1, bottom = -1;
  for (int y = 0; y < picture.GetHeight(); ++y) {
    for (int x = 0; x < picture.GetWidth(); ++x) {
      if (picture.GetRed(x, y) == 255 && picture.GetGreen(x, y) == 255 &&
          picture.GetBlue(x, y) == 255) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
    }
  }
  PageOnScreen page;
  if (right < 0)
    return page;
  page.bounds = wxRect(wxPoint(left, top), wxPoint(right, bottom));
  // Inside the page's edge: the keys' outlines and their text.
  for (int y = top + 3; y < bottom - 3; ++y) {
    for (int x = left + 3; x < right - 3; ++x) {
      const int light = picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y);
      if (light < 3 * 128)
        ++page.darkPixels;
    }
  }
  return page;
}

wxPreviewFrame* ShownPreview() {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* preview = dynamic_cast<wxPreviewFrame*>(window);
    if (preview != nullptr && preview->IsShown() && !preview->IsBeingDeleted())
      return preview;
  }
  return nullptr;
}

template <typename Condition>
bool PumpUntil(Condition condition) {
  const auto end = std::chrono::steady_clock::now() + kWait;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    Pump(std::chrono::milliseconds(50));
  }
  return true;
}

wxPrintPreviewBase* PreviewOf(wxPreviewFrame& frame) {
  for (wxWindow* child : frame.GetChildren()) {
    if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child))
      return bar->GetPrintPreview();
  }
  return nullptr;
}

TEST_F(EditorTest, PrintPreviewShowsTheSheetsPagesAndItsCloseButtonReturnsToTheEditor) {
  // "&Template" with its Alt key, then "Print Preview" with the arrow keys.
  PressKeys({"alt+t"});
  Pump(std::chrono::milliseconds(300));
  std::vector<std::string> keys = {"key", "--delay", "150"};
  keys.insert(keys.end(), kPrintPreviewKeys.begin(), kPrintPreviewKeys.end());
  ASSERT_TRUE(Xdotool(keys));
  ASSERT_TRUE(PumpUntil([] { return ShownPreview() != nullptr; })) << "no preview window";
  wxPreviewFrame& frame = *ShownPreview();
  EXPECT_FALSE(Frame().IsEnabled()) << "the editor takes input while its preview is open";

  wxPrintPreviewBase* preview = PreviewOf(frame);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetMaxPage(), static_cast<int>(ExpectedPages(false)));

  // The first page as the window shows it: a portrait page with the keys on it.
  wxWindow* canvas = preview->GetCanvas();
  ASSERT_NE(canvas, nullptr);
  PageOnScreen page;
  PumpUntil([&] {
    const wxRect area = canvas->GetScreenRect();
    page = FindPage(GrabScreen(area.x, area.y, area.width, area.height));
    return page.darkPixels > 0;
  });
  EXPECT_GT(page.bounds.height, page.bounds.width);
  EXPECT_GT(page.darkPixels, 500) << "the page shows no keys";

  // Its Close button, clicked.
  wxWindow* close = frame.FindWindow(wxID_PREVIEW_CLOSE);
  ASSERT_NE(close, nullptr);
  const wxPoint middle = close->GetScreenRect().GetPosition() + close->GetSize() / 2;
  ASSERT_TRUE(
      Xdotool({"mousemove", std::to_string(middle.x), std::to_string(middle.y), "click", "1"}));
  ASSERT_TRUE(PumpUntil([] { return ShownPreview() == nullptr; })) << "the preview stayed open";

  // The editor goes on: a key clicked and typed into takes the text.
  EXPECT_TRUE(Frame().IsEnabled());
  ClickPosition(31);
  PressKeys({"h", "i"});
  EXPECT_EQ(SelectedText(), "hi");
  EXPECT_TRUE(Messages().empty());
}

// The built editor with its settings in the folder, and the folder as its
// user's home; the new template's main window.
struct PrintingEditor {
  explicit PrintingEditor(const TempFolder& folder)
      : editor(folder, "", {"HOME=" + folder.Path().string()}) {
    if (!editor.AnswerMessage())  // no keyboard at start
      return;
    window = editor.Window("^Untitled - Orvanta  Programmable Keyboard$");
  }
  ~PrintingEditor() { editor.Process().Stop(std::chrono::seconds(5)); }

  bool Choose(const std::vector<std::string>& keys) {
    return ChooseFromMenu(editor, window, "alt+t", keys);
  }
  // A click at a point of a window's inside. The system's dialogs lay their
  // parts out the same way every time on the tests' screen and fonts.
  bool Click(const std::string& on, int x, int y) {
    return editor
        .Xdotool({"mousemove", "--window", on, std::to_string(x), std::to_string(y), "click", "1"})
        .has_value();
  }

  EditorProgram editor;
  std::string window;
};

// The pages of a PDF file as pdftoppm reads them.
std::vector<wxImage> PdfPages(const TempFolder& folder, const std::string& pdf) {
  std::filesystem::create_directories(folder.Path() / "pages");
  ChildProcess render({{FindProgram("pdftoppm"), "-r", "40", "-png", pdf, folder / "pages/page"},
                       {},
                       folder.Path().string(),
                       "",
                       folder / "pdftoppm.err"});
  if (render.Wait(kWait) != 0)
    return {};
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "pages"))
    files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  std::vector<wxImage> pages;
  for (const std::string& file : files) {
    wxImage picture;
    if (picture.LoadFile(wxString::FromUTF8(file), wxBITMAP_TYPE_PNG))
      pages.push_back(picture);
  }
  return pages;
}

// Waits until the printed file is whole: pdftoppm reads every page of it.
std::vector<wxImage> WaitForPdf(const TempFolder& folder, const std::string& pdf) {
  const auto end = std::chrono::steady_clock::now() + kWait;
  std::vector<wxImage> pages;
  while (std::chrono::steady_clock::now() < end) {
    if (std::filesystem::exists(pdf)) {
      std::filesystem::remove_all(folder.Path() / "pages");
      pages = PdfPages(folder, pdf);
      if (!pages.empty())
        return pages;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return pages;
}

// GTK's print dialog: its "Print to File" printer, a file name typed into
// its file chooser, then "Print".
TEST(LegendSheetPrinting, TheSystemsPrintDialogPrintsTheSheetToAPdfFile) {
  TempFolder folder;
  WriteLinkSettings(folder);
  Frame().Hide();
  Pump();
  PrintingEditor program(folder);
  ASSERT_FALSE(program.window.empty());

  ASSERT_TRUE(program.Choose(kPrintKeys));
  const std::string dialog = program.editor.Window("^Print$");
  ASSERT_FALSE(dialog.empty()) << "no print dialog";
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  // The printer list's one row, "Print to File"; its "File:" button below.
  ASSERT_TRUE(program.Click(dialog, 82, 86));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(program.Click(dialog, 108, 295));
  const std::string chooser = program.editor.Window("^Select a filename$");
  ASSERT_FALSE(chooser.empty()) << "no file chooser for the output file";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::string pdf = folder / "legends.pdf";
  ASSERT_TRUE(program.editor.Xdotool(
      {"windowfocus", "--sync", chooser, "key", "ctrl+a", "type", "--delay", "30", pdf}));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(program.editor.Xdotool({"key", "Return"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  // "_Print".
  ASSERT_TRUE(program.editor.Xdotool({"windowfocus", "--sync", dialog, "key", "alt+p"}));

  const std::vector<wxImage> pages = WaitForPdf(folder, pdf);
  ASSERT_EQ(pages.size(), ExpectedPages(false)) << "the printed file has not the sheet's pages";
  for (const wxImage& page : pages) {
    EXPECT_GT(page.GetHeight(), page.GetWidth()) << "an A4 portrait page";
    EXPECT_GT(FindPage(page).darkPixels, 200) << "a page without keys";
  }
  // The editor goes on and ends from its menu.
  ASSERT_TRUE(program.Choose({"x"}));
  EXPECT_EQ(program.editor.Process().Wait(kWait), 0);
}

// The preview's first page, as the preview window shows it between its
// control bar (its buttons, its white page number box) and its status bar.
constexpr int kControlBarHeight = 50;
constexpr int kStatusBarHeight = 25;
PageOnScreen PreviewPage(EditorProgram& editor, const std::string& preview) {
  PageOnScreen page;
  const auto end = std::chrono::steady_clock::now() + kWait;
  while (page.darkPixels == 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Asked again each time: a window just mapped may not have its size yet.
    const std::optional<std::string> place =
        editor.Xdotool({"getwindowgeometry", "--shell", preview});
    int x = 0, y = 0, width = 0, height = 0;
    if (!place || std::sscanf(place->c_str(), "WINDOW=%*d\nX=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &x, &y,
                              &width, &height) != 4)
      continue;
    const int shownHeight = std::min(height, 768 - y) - kControlBarHeight - kStatusBarHeight;
    const int shownWidth = std::min(width, 1024 - x);
    if (shownWidth <= 0 || shownHeight <= 0)
      continue;
    page = FindPage(GrabScreen(x, y + kControlBarHeight, shownWidth, shownHeight));
  }
  return page;
}

// Landscape chosen in GTK's page setup dialog turns the preview's pages.
TEST(LegendSheetPrinting, LandscapeFromPageSetupTurnsThePreviewsPages) {
  TempFolder folder;
  WriteLinkSettings(folder);
  Frame().Hide();
  Pump();
  PrintingEditor program(folder);
  ASSERT_FALSE(program.window.empty());

  ASSERT_TRUE(program.Choose(kPageSetupKeys));
  const std::string dialog = program.editor.Window("^Page Setup$");
  ASSERT_FALSE(dialog.empty()) << "no page setup dialog";
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  // "Landscape", then "Apply".
  ASSERT_TRUE(program.Click(dialog, 112, 170));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(program.Click(dialog, 386, 206));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  ASSERT_TRUE(program.Choose(kPrintPreviewKeys));
  const std::string preview = program.editor.Window("^Legend Sheet - Untitled$");
  ASSERT_FALSE(preview.empty()) << "no preview window";
  const PageOnScreen page = PreviewPage(program.editor, preview);
  EXPECT_GT(page.darkPixels, 500) << "the page shows no keys";
  EXPECT_GT(page.bounds.width, page.bounds.height) << "the page is not landscape";
  // Its "Close" button, at the right end of its control bar.
  ASSERT_TRUE(program.Click(preview, 616, 22));
  const auto end = std::chrono::steady_clock::now() + kWait;
  while (!program.editor.Xdotool({"search", "--onlyvisible", "--name", "^Legend Sheet"})
              .value_or("")
              .empty() &&
         std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(program.Choose({"x"}));
  EXPECT_EQ(program.editor.Process().Wait(kWait), 0);
}

// A pitch from the settings at which the space bar is wider than an A4 page:
// the layout's reason in a message box, and no preview.
TEST(LegendSheetPrinting, AKeyWiderThanThePageAtTheSettingsPitchIsToldAndNothingShows) {
  TempFolder folder;
  WriteLinkSettings(folder);
  folder.Write("config/zeph/ZEPH.conf", "[ZRTKeyboard]\nLegendPitch=30\n");
  Frame().Hide();
  Pump();
  PrintingEditor program(folder);
  ASSERT_FALSE(program.window.empty());

  ASSERT_TRUE(program.Choose(kPrintPreviewKeys));
  ASSERT_TRUE(program.editor.AnswerMessage()) << "no message about the key that does not fit";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::optional<std::string> previews =
      program.editor.Xdotool({"search", "--onlyvisible", "--name", "^Legend Sheet"});
  EXPECT_TRUE(!previews || previews->empty()) << "a preview was shown";
  ASSERT_TRUE(program.Choose({"x"}));
  EXPECT_EQ(program.editor.Process().Wait(kWait), 0);
}

}  // namespace
}  // namespace zeph::test
