// The view's picture, drawn into a bitmap and looked at pixel by pixel.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "editor/view/KeyState.h"
#include "editor/view/ViewGeometry.h"
#include "editor/view/wx/MapPainter.h"
#include "editor/view/wx/OemText.h"
#include "editor/view/wx/ViewCanvas.h"
#include "editor/view/wx/ViewFont.h"
#include "models/KeyboardModel.h"
#include "tests/editor/EditorHarness.h"
#include "tests/editor/screenshots/ScreenCapture.h"

namespace zeph::test {
namespace {

wxImage Picture() {
  const wxSize size = ViewCanvas::PictureSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    View().OnDraw(&dc);
  }
  return bitmap.ConvertToImage();
}

bool Is(const wxImage& image, int x, int y, const Rgb& colour) {
  return image.GetRed(x, y) == colour.red && image.GetGreen(x, y) == colour.green &&
         image.GetBlue(x, y) == colour.blue;
}
constexpr Rgb kWhite = {255, 255, 255};

// Some pixel of the area has exactly the colour.
bool Shows(const wxImage& image, const wxRect& area, const Rgb& colour) {
  for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
    for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
      if (Is(image, x, y, colour))
        return true;
  return false;
}

wxRect LegendArea(int position) {
  const KeyRect& r = Template().Layout().rect[static_cast<std::size_t>(position)];
  return wxRect(r.left + 2, r.top + 2, r.width - 4, r.height - 4);
}

std::size_t KeyAt(int position) {
  return static_cast<std::size_t>(
      Template().Layout().keyNumber[static_cast<std::size_t>(position)]);
}

TEST_F(EditorTest, MapColoursEveryLegendByItsKeyState) {
  // Position 2 stays blank; 3 is as loaded; 4 was edited.
  LoadKeyText(KeyAt(3), "x");
  Template().SetKeyText(KeyAt(4), "y");
  const wxImage picture = Picture();
  const std::pair<int, Rgb> keys[] = {
      {2, kBlackColour}, {3, kBlueTextColour}, {4, kGreenTextColour}};
  for (const auto& [position, colour] : keys) {
    SCOPED_TRACE(position);
    for (const Rgb& other : {kBlackColour, kBlueTextColour, kGreenTextColour}) {
      const bool same =
          other.red == colour.red && other.green == colour.green && other.blue == colour.blue;
      EXPECT_EQ(Shows(picture, LegendArea(position), other), same);
    }
  }
}

TEST_F(EditorTest, EnterIsOneLShapedKeyThatTheClickOnItsArmSelects) {
  const KeyRect arm = Template().Layout().rect[kEnterArmPosition];
  const KeyRect enter = Template().Layout().rect[kEnterPosition];
  // Not selected: the arm has no bottom edge, and the Enter key's top edge
  // stops short where the arm joins it.
  wxImage picture = Picture();
  const int joint = enter.left + enter.width - 10;
  EXPECT_TRUE(Is(picture, joint, enter.top, kBackgroundColour));
  EXPECT_TRUE(Is(picture, enter.left + 5, enter.top, kWhite));

  ClickPosition(kEnterArmPosition);
  EXPECT_EQ(View().Editor().Fields().selectedPosition, kEnterPosition);
  picture = Picture();
  // Selected: a thick black frame with the whole top edge.
  EXPECT_TRUE(Is(picture, joint, enter.top, kBlackColour));
  EXPECT_TRUE(Is(picture, enter.left + 5, enter.top, kBlackColour));
  EXPECT_TRUE(Is(picture, enter.left, enter.top + enter.height / 2, kBlackColour));
  // The arm itself keeps its raised look.
  EXPECT_TRUE(Is(picture, arm.left + arm.width / 2, arm.top, kWhite));
}

TEST_F(EditorTest, KeyInformationShowsTheCaretWhereTheClickPutIt) {
  Template().SetKeyText(static_cast<std::size_t>(View().Editor().Fields().selectedKey), "abcdef");
  Click(kFirstColumnX + 3 * kColumnWidth + 2, 340);  // column 3
  ASSERT_EQ(View().Editor().Fields().caretColumn, 3);
  const wxImage picture = Picture();
  EXPECT_TRUE(Is(picture, kCaretLeft + 3 * kColumnWidth + 2, 347, kBlackColour));
  EXPECT_FALSE(Is(picture, kCaretLeft + 2, 347, kBlackColour));
  // The content box is white, the area around it the background.
  EXPECT_TRUE(Is(picture, 650, 340, kWhite));
  EXPECT_TRUE(Is(picture, 720, 340, kBackgroundColour));
}

TEST_F(EditorTest, LeavingAKeyWithAWrongWordByArrowShowsTheRedLine) {
  const wxRect line(100, 351, 300, 14);
  EXPECT_FALSE(Shows(Picture(), line, kWrongWordColour));
  Template().SetKeyText(static_cast<std::size_t>(View().Editor().Fields().selectedKey), "[Bogus]");
  PressKeys({"Down"});
  EXPECT_EQ(View().Editor().Fields().selectedPosition, 0);
  EXPECT_TRUE(Shows(Picture(), line, kWrongWordColour));
}

// Typed text stands one character per column on the screen, under any
// monospace font, and the caret right after its last character.
TEST_F(EditorTest, TypedTextStandsOnTheColumnsOfTheCaret) {
  constexpr int kTyped = 46;
  FocusEditor();
  ASSERT_TRUE(Xdotool({"type", "--delay", "15", std::string(kTyped, 'W')}));
  Pump(std::chrono::milliseconds(200));
  ASSERT_EQ(SelectedText(), std::string(kTyped, 'W'));
  ASSERT_EQ(View().Editor().Fields().caretColumn, kTyped);
  Frame().Canvas().Update();
  Pump(std::chrono::milliseconds(200));

  const wxPoint origin = Frame().Canvas().ClientToScreen(wxPoint(0, 0));
  const ViewRect& box = kContentBoxRect;
  const wxImage shown =
      GrabScreen(origin.x + box.left, origin.y + box.top, box.right - box.left, 20);
  ASSERT_TRUE(shown.IsOk());
  // Some ink of a glyph in each text row of the column.
  const auto inked = [&shown, &box](int column) {
    const int left = kFirstColumnX - 1 + kColumnWidth * column - box.left;
    for (int y = 2; y < 15; ++y)
      for (int x = left; x < left + kColumnWidth; ++x)
        if (shown.GetRed(x, y) < 128)
          return true;
    return false;
  };
  for (int column = 0; column < kTyped; ++column)
    EXPECT_TRUE(inked(column)) << "column " << column;
  for (int column = kTyped; column < kTyped + 3; ++column)
    EXPECT_FALSE(inked(column)) << "column " << column;
  // The caret under the column after the text.
  const int caretX = kCaretLeft + kColumnWidth * kTyped + 2 - box.left;
  EXPECT_LT(shown.GetRed(caretX, 347 - box.top), 128);
}

// The first pixel where the two pictures differ, or nothing when they are
// the same.
std::string FirstDifference(const wxImage& a, const wxImage& b) {
  if (a.GetSize() != b.GetSize())
    return "the sizes differ";
  for (int y = 0; y < a.GetHeight(); ++y)
    for (int x = 0; x < a.GetWidth(); ++x)
      if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
          a.GetBlue(x, y) != b.GetBlue(x, y))
        return "first at " + std::to_string(x) + "," + std::to_string(y);
  return {};
}

// The map's kept picture is redrawn when what it shows changes: the change
// appears, and going back gives the very picture of before.
TEST_F(EditorTest, RepaintAfterTheMapWasRedrawnIsPixelIdentical) {
  const std::size_t key = KeyAt(7);
  struct Change {
    const char* what;
    std::function<void()> apply;
    std::function<void()> undo;
  };
  const Change changes[] = {
      {"a key's state", [key] { Template().SetKeyText(key, "q"); },
       [key] { Template().ClearKey(key); }},
      {"the selection", [] { ClickPosition(kEnterArmPosition); }, [] { ClickPosition(0); }},
      {"the model", [] { View().SwitchModel(kMt0230); }, [] { View().SwitchModel(kPx0480); }},
  };
  ClickPosition(0);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const wxImage before = Picture();
    change.apply();
    // The map itself shows the change, not only the key information.
    const wxRect map = MapPainter::Area();
    EXPECT_NE(FirstDifference(Picture().GetSubImage(map), before.GetSubImage(map)), "");
    change.undo();
    EXPECT_EQ(FirstDifference(Picture(), before), "");
  }
}

// The window shows, after each change a person makes and after it is painted
// again with nothing changed, the very picture the view draws whole for its
// client area.
TEST_F(EditorTest, WindowShowsTheWholePictureAfterEachChange) {
  ViewCanvas& canvas = Frame().Canvas();
  // The client area reaches beyond the fixed picture once the window manager
  // has maximized the window, which it does a moment after the first show.
  const wxSize picture = ViewCanvas::PictureSize();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while ((canvas.GetClientSize().x <= picture.x || canvas.GetClientSize().y <= picture.y) &&
         std::chrono::steady_clock::now() < end)
    Pump();
  const wxSize client = canvas.GetClientSize();
  ASSERT_GT(client.x, ViewCanvas::PictureSize().x);
  ASSERT_GT(client.y, ViewCanvas::PictureSize().y);
  const auto drawn = [&client] {
    wxBitmap bitmap(client.x, client.y, 24);
    {
      wxMemoryDC dc(bitmap);
      View().OnDraw(&dc);
    }
    return bitmap.ConvertToImage();
  };
  const auto onScreen = [&canvas, &client] {
    canvas.Update();
    Pump(std::chrono::milliseconds(200));
    const wxPoint origin = canvas.ClientToScreen(wxPoint(0, 0));
    return GrabScreen(origin.x, origin.y, client.x, client.y);
  };
  const auto clickOn = [&canvas](int position) {
    FocusEditor();
    const KeyRect& r = Template().Layout().rect[static_cast<std::size_t>(position)];
    const wxPoint at = canvas.ClientToScreen(wxPoint(r.left + r.width / 2, r.top + r.height / 2));
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"}));
    Pump(std::chrono::milliseconds(150));
  };
  struct Step {
    const char* what;
    std::function<void()> make;
  };
  const Step steps[] = {
      {"typing",
       [] {
         FocusEditor();
         ASSERT_TRUE(Xdotool({"type", "--delay", "15", "abc"}));
       }},
      {"Backspace", [] { PressKeys({"BackSpace"}); }},
      // Only the caret moves.
      {"Home", [] { PressKeys({"Home"}); }},
      {"a click on another key", [&clickOn] { clickOn(5); }},
      {"a wrong word left by an arrow",
       [] {
         Template().SetKeyText(View().Editor().Fields().selectedKey, "[Bogus]");
         PressKeys({"Down"});
       }},
      {"another model", [] { View().SwitchModel(kMt0230); }},
      {"a click on the new model's key", [&clickOn] { clickOn(120); }},
  };
  ClickPosition(0);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const wxImage before = onScreen();
    step.make();
    const wxImage after = onScreen();
    ASSERT_TRUE(after.IsOk());
    EXPECT_NE(FirstDifference(after, before), "");
    EXPECT_EQ(FirstDifference(after, drawn()), "");
    canvas.Refresh();
    EXPECT_EQ(FirstDifference(onScreen(), drawn()), "");
  }
  View().SwitchModel(kPx0480);
}

// A key's new state shows at the next paint, whatever was painted before.
TEST_F(EditorTest, MapShowsEachNewKeyStateAtTheNextPaint) {
  const std::size_t key = KeyAt(9);
  struct Step {
    const char* text;
    bool defined;
    Rgb colour;
  };
  const Step steps[] = {{"", true, kBlackColour},
                        {"m", false, kGreenTextColour},
                        {"m", true, kBlueTextColour},
                        {"", true, kBlackColour},
                        {"d", true, kBlueTextColour}};
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string("text \"") + step.text + "\", defined " +
                 (step.defined ? "yes" : "no"));
    if (step.defined)
      LoadKeyText(key, step.text);
    else
      Template().SetKeyText(key, step.text);
    const wxImage picture = Picture();
    for (const Rgb& colour : {kBlackColour, kBlueTextColour, kGreenTextColour}) {
      const bool same = colour.red == step.colour.red && colour.green == step.colour.green &&
                        colour.blue == step.colour.blue;
      EXPECT_EQ(Shows(picture, LegendArea(9), colour), same);
    }
  }
}

// The map painted by a painter that redrew only around the changed keys is
// the map a new painter draws whole.
TEST_F(EditorTest, MapRedrawnAroundChangedKeysEqualsTheWholeMap) {
  const wxFont font = CreateViewFont();
  const OemText oem;
  const wxRect area = MapPainter::Area();
  const auto paint = [&](MapPainter& painter, int selected) {
    wxBitmap bitmap(area.GetRight() + 1, area.GetBottom() + 1, 24);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxRED_BRUSH);
      dc.Clear();
      painter.Paint(dc, MapSceneOf(Template(), selected, font), oem);
    }
    return bitmap.ConvertToImage();
  };
  struct Case {
    int model;
    int selectedBefore;
    int selectedAfter;
    std::vector<int> typedInto;  // positions that get a text
  };
  const Case cases[] = {
      {kPx0480, 0, 1, {}},
      {kPx0480, 40, kEnterPosition, {kEnterPosition, kEnterArmPosition, 29}},
      {kPx0480, kEnterPosition, 27, {27, 42}},
      {kMt0230, 89, 89, {89}},
      {kMt0230, 89, 90, {88, 90, 175}},
      {kMt0230, 175, 0, {0, 1, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "model " << c.model << ", selected " << c.selectedBefore
                                      << " then " << c.selectedAfter);
    View().SwitchModel(c.model);
    MapPainter kept;
    paint(kept, c.selectedBefore);
    for (const int position : c.typedInto)
      Template().SetKeyText(KeyAt(position), "t");
    const wxImage redrawn = paint(kept, c.selectedAfter);
    MapPainter fresh;
    const wxImage whole = paint(fresh, c.selectedAfter);
    EXPECT_EQ(FirstDifference(redrawn, whole), "");
  }
  View().SwitchModel(kPx0480);
}

// The view's font is the one the toolkit gives for the pixel heights from 16
// down, the first whose "W" fits a 7-pixel column.
TEST_F(EditorTest, ViewFontIsTheToolkitsFontOfTheLargestFittingHeight) {
  wxFont expected;
  for (int height = 16; height >= 8 && !expected.IsOk(); --height) {
    const wxFont font(wxSize(0, height), wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL,
                      wxFONTWEIGHT_BOLD);
    wxMemoryDC dc;
    dc.SetFont(font);
    if (dc.GetTextExtent("W").x <= kColumnWidth)
      expected = font;
  }
  ASSERT_TRUE(expected.IsOk());
  const wxFont font = CreateViewFont();
  EXPECT_EQ(font.GetNativeFontInfoDesc(), expected.GetNativeFontInfoDesc());
  EXPECT_TRUE(font == expected);
}

TEST(OemTextTest, KeyBytesShowThroughCodePage437) {
  const OemText oem;
  EXPECT_EQ(oem(std::string("A\x9d", 2)), wxString::FromUTF8("A\xc2\xa5"));  // the yen sign
  EXPECT_EQ(oem(std::string("\xb3\xe1", 2)), wxString::FromUTF8("\xe2\x94\x82\xc3\x9f"));
}

}  // namespace
}  // namespace zeph::test
