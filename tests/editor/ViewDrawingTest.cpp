// The view's picture, drawn into a bitmap and looked at pixel by pixel.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "editor/view/KeyState.h"
#include "editor/view/wx/OemText.h"
#include "editor/view/wx/ViewCanvas.h"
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
  Template().Texts()[KeyAt(3)] = "x";
  Template().Defined()[KeyAt(3)] = true;
  Template().Texts()[KeyAt(4)] = "y";
  Template().Defined()[KeyAt(4)] = false;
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
  Template().Texts()[static_cast<std::size_t>(View().Editor().Fields().selectedKey)] = "abcdef";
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
  Template().Texts()[static_cast<std::size_t>(View().Editor().Fields().selectedKey)] = "[Bogus]";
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

TEST(OemTextTest, KeyBytesShowThroughCodePage437) {
  const OemText oem;
  EXPECT_EQ(oem(std::string("A\x9d", 2)), wxString::FromUTF8("A\xc2\xa5"));  // the yen sign
  EXPECT_EQ(oem(std::string("\xb3\xe1", 2)), wxString::FromUTF8("\xe2\x94\x82\xc3\x9f"));
}

}  // namespace
}  // namespace zeph::test
