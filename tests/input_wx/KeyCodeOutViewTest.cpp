// The output test's panel over a stand-in for the editor view's window.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "editor/keys/wx/KeyTranslation.h"
#include "editor/outputtest/wx/CKeyCodeOutEdit.h"
#include "editor/outputtest/wx/CKeyCodeOutView.h"
#include "input_wx/DialogDriver.h"

namespace zeph::test {
namespace {

// The panel on a shown frame's client window, as the editor view makes it.
class OutputPanel {
 public:
  OutputPanel()
      : frame_(nullptr, wxID_ANY, "output test", wxDefaultPosition, wxSize(800, 500)),
        viewWindow_(new wxWindow(&frame_, wxID_ANY)),
        panel_(new CKeyCodeOutView(
            viewWindow_,
            wxFont(wxSize(0, 16), wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD),
            [this] {
              // What the editor view finds when it takes the keys back.
              quitsSeenHidden.push_back(!panel_->IsShown() && !panel_->TestActive());
            })) {
    frame_.Show();
    PumpUntil([this] { return viewWindow_->IsShownOnScreen(); }, 2000);
  }
  ~OutputPanel() { frame_.Hide(); }

  CKeyCodeOutView& Panel() { return *panel_; }
  CKeyCodeOutEdit& Box() { return panel_->OutputControl(); }
  bool BoxShows(const std::string& text) {
    return PumpUntil([this, &text] { return Box().GetValue() == text; }, 2000);
  }
  void Click(int x, int y) {
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(wxPoint(x, y));
    click.SetEventObject(panel_);
    panel_->ProcessWindowEvent(click);
  }

  // One entry per onQuit: whether the panel was hidden and inactive by then.
  std::vector<bool> quitsSeenHidden;

 private:
  wxFrame frame_;
  wxWindow* viewWindow_;    // owned by the frame
  CKeyCodeOutView* panel_;  // owned by viewWindow_
};

TEST(KeyCodeOutView, HiddenUntilOpenedThenShownEmptyAndActive) {
  OutputPanel test;
  CKeyCodeOutView& panel = test.Panel();
  EXPECT_FALSE(panel.IsShown());
  EXPECT_FALSE(panel.TestActive());
  EXPECT_EQ(panel.GetRect(), wxRect(50, 50, 650, 300));

  CKeyCodeOutEdit& box = test.Box();
  EXPECT_EQ(box.GetParent(), &panel);
  EXPECT_EQ(box.GetId(), 1091);
  EXPECT_EQ(box.GetRect(), wxRect(10, 30, 620, 245));
  EXPECT_TRUE(box.IsMultiLine());
  EXPECT_FALSE(box.IsEditable());
  EXPECT_TRUE(box.IsEnabled());

  panel.Open();
  EXPECT_TRUE(panel.IsShown());
  EXPECT_TRUE(panel.TestActive());
  EXPECT_EQ(panel.OutputText(), "");
  EXPECT_TRUE(test.BoxShows(""));
  EXPECT_TRUE(test.quitsSeenHidden.empty());
}

// The editor view's key presses: the text grows at once, the box shows it
// once the panel has painted.
TEST(KeyCodeOutView, OwnersKeysAppearInTheBoxAfterAPaint) {
  OutputPanel test;
  CKeyCodeOutView& panel = test.Panel();
  panel.Open();
  panel.KeyDown('A', 0x1E, 0);
  panel.KeyDown(0x10, 0x2A, 0);
  panel.KeyDown('2', 0x03, 0);
  panel.KeyUp(0xC02A);
  panel.KeyDown('2', 0x03, 0);
  panel.KeyDown(0x0D, 0x11C, 0);
  const std::string expected = "a, [Shift]@2, [PADEnter]";
  EXPECT_EQ(panel.OutputText(), expected);
  EXPECT_TRUE(test.BoxShows(expected)) << test.Box().GetValue();
}

TEST(KeyCodeOutView, QuitOnlyInsideTheButton) {
  const struct {
    int x;
    int y;
    bool quits;
  } clicks[] = {
      {590, 15, true}, {551, 6, true},   {629, 24, true},   {550, 15, false}, {630, 15, false},
      {590, 5, false}, {590, 25, false}, {300, 150, false}, {20, 10, false},  {640, 290, false},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    OutputPanel test;
    test.Panel().Open();
    test.Click(c.x, c.y);
    EXPECT_EQ(test.Panel().IsShown(), !c.quits);
    EXPECT_EQ(test.Panel().TestActive(), !c.quits);
    EXPECT_EQ(test.quitsSeenHidden, c.quits ? std::vector<bool>{true} : std::vector<bool>{});
  }
}

TEST(KeyCodeOutView, ReopeningStartsWithAnEmptyOutput) {
  OutputPanel test;
  CKeyCodeOutView& panel = test.Panel();
  panel.Open();
  panel.KeyDown(0x70, 0x3B, 0);
  ASSERT_TRUE(test.BoxShows(", [F1]"));

  test.Click(590, 15);
  panel.Open();
  EXPECT_EQ(panel.OutputText(), "");
  EXPECT_TRUE(test.BoxShows(""));

  // A document update ends the test the same way, without onQuit.
  panel.KeyDown('A', 0x1E, 0);
  panel.End();
  EXPECT_FALSE(panel.IsShown());
  EXPECT_FALSE(panel.TestActive());
  EXPECT_EQ(test.quitsSeenHidden.size(), 1u);
  panel.Open();
  EXPECT_EQ(panel.OutputText(), "");
}

// The panel's picture, drawn into a bitmap of its size and looked at pixel by pixel.
TEST(KeyCodeOutView, DrawsTheGreyPanelAndTheRaisedQuitButton) {
  OutputPanel test;
  CKeyCodeOutView& panel = test.Panel();
  panel.Open();
  panel.KeyDown('Q', 0x10, 0);
  wxBitmap bitmap(650, 300, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxRED_BRUSH);
    dc.Clear();
    panel.OnDraw(dc);
  }
  // Drawing hands the text to the box.
  EXPECT_EQ(test.Box().GetValue(), "q");

  const wxImage image = bitmap.ConvertToImage();
  const auto colourAt = [&image](int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
  };
  const wxColour grey(220, 220, 220);
  const struct {
    int x;
    int y;
    wxColour colour;
  } pixels[] = {
      // The outline round the whole panel and the fill inside it.
      {325, 0, *wxBLACK},
      {0, 150, *wxBLACK},
      {649, 150, *wxBLACK},
      {325, 299, *wxBLACK},
      {5, 150, grey},
      {325, 290, grey},
      {640, 100, grey},
      // The Quit button: white left and top, black right and bottom.
      {550, 15, *wxWHITE},
      {590, 5, *wxWHITE},
      {630, 15, *wxBLACK},
      {590, 25, *wxBLACK},
      {555, 15, grey},
  };
  for (const auto& p : pixels)
    EXPECT_EQ(colourAt(p.x, p.y).GetAsString(wxC2S_HTML_SYNTAX).ToStdString(),
              p.colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString())
        << p.x << "," << p.y;

  // The caption and "Quit" leave black text where they were drawn, and only there.
  const auto hasBlack = [&](const wxRect& area) {
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
      for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
        if (colourAt(x, y) == *wxBLACK)
          return true;
    return false;
  };
  EXPECT_TRUE(hasBlack(wxRect(10, 5, 150, 18)));
  EXPECT_TRUE(hasBlack(wxRect(580, 7, 40, 17)));
  EXPECT_FALSE(hasBlack(wxRect(300, 5, 200, 20)));
}

// Real key presses on the X server into whichever of the panel and its box
// has the keyboard focus.
TEST(KeyCodeOutView, RealKeyPressesIntoTheFocusedPanelOrBox) {
  ASSERT_FALSE(CapsLockOn());
  for (const bool intoBox : {true, false}) {
    SCOPED_TRACE(intoBox ? "box" : "panel");
    OutputPanel test;
    test.Panel().Open();
    wxWindow& target = intoBox ? static_cast<wxWindow&>(test.Box()) : test.Panel();
    // Key presses go to the active window only, which the window manager
    // makes of the panel some time after it is shown.
    auto* top = wxDynamicCast(wxGetTopLevelParent(&target), wxTopLevelWindow);
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(PumpUntil([top] { return top->IsActive(); }));
    target.SetFocus();
    ASSERT_TRUE(PumpUntil([&target] { return target.HasFocus(); }, 2000));

    wxUIActionSimulator keyboard;
    const std::string expected = "a, [Shift]@2, [F1]";
    keyboard.KeyDown('A');
    keyboard.KeyUp('A');
    keyboard.KeyDown(WXK_SHIFT);
    keyboard.KeyDown('2');
    keyboard.KeyUp('2');
    keyboard.KeyUp(WXK_SHIFT);
    keyboard.KeyDown('2');
    keyboard.KeyUp('2');
    keyboard.KeyDown(WXK_F1);
    keyboard.KeyUp(WXK_F1);
    EXPECT_TRUE(PumpUntil([&test, &expected] { return test.Panel().OutputText() == expected; }))
        << test.Panel().OutputText();
    EXPECT_TRUE(test.BoxShows(expected)) << test.Box().GetValue();
  }
}

}  // namespace
}  // namespace zeph::test
