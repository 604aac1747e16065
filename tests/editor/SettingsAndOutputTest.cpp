// The two settings dialogs as the editor runs them, and the keyboard output
// test taking the editor's keys.
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <string>

#include "editor/dialogs/wx/CMREdit.h"
#include "editor/dialogs/wx/CProperty.h"
#include "editor/outputtest/wx/CKeyCodeOutView.h"
#include "editor/view/ViewCommands.h"
#include "editor/view/wx/ViewFont.h"
#include "template/FeatureFlags.h"
#include "tests/editor/EditorHarness.h"

namespace zeph::test {
namespace {

// The dialog as it opens, a change made in it, and its values taken as OK
// takes them.
template <typename Dialog, typename Change>
auto ChangeAndConfirm(Change change) {
  return Expect<Dialog>(wxID_OK, [change](Dialog& dialog) {
    dialog.TransferDataToWindow();
    change(dialog);
    dialog.TransferDataFromWindow();
  });
}

TEST_F(EditorTest, KeyboardPropertiesChangeTheImageAfterOkOnly) {
  const TemplateImage& image = Template().Image();
  const ImageBytes before = image.bytes;
  wxTEST_DIALOG(RunCommand(ToWxId(cmd::kConfigKbProperties)), Expect<CProperty>(wxID_CANCEL));
  EXPECT_EQ(image.bytes, before);
  EXPECT_FALSE(Doc().IsModified());

  const bool beep = ReadFlag(image, card_reader_flags::KeyBeep);
  const bool breakCodes = !ReadFlag(image, card_reader_flags::NoBreakCode);
  wxTEST_DIALOG(RunCommand(ToWxId(cmd::kConfigKbProperties)),
                ChangeAndConfirm<CProperty>([&](CProperty& dialog) {
                  auto* box = wxDynamicCast(dialog.FindWindow(1002), wxCheckBox);
                  ASSERT_NE(box, nullptr);
                  EXPECT_EQ(box->GetValue(), beep);
                  box->SetValue(!beep);
                  EXPECT_EQ(wxDynamicCast(dialog.FindWindow(1001), wxCheckBox)->GetValue(),
                            breakCodes);
                }));
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(ReadFlag(image, card_reader_flags::KeyBeep), !beep);
  // Only the beep bit and the port bit, which the card reader models clear.
  ImageBytes expected = before;
  expected[field::FeatureFlags1] ^= card_reader_flags::KeyBeep.mask;
  expected[field::FeatureFlags2] &=
      static_cast<std::uint8_t>(~card_reader_flags::SerialPortOn.mask);
  EXPECT_EQ(image.bytes, expected);
}

// Card reader settings that changed make the document modified, so closing
// asks before they are lost; unchanged ones do not.
TEST_F(EditorTest, CardReaderPropertiesGoIntoTheImage) {
  const TemplateImage& image = Template().Image();
  const ImageBytes before = image.bytes;
  wxTEST_DIALOG(RunCommand(ToWxId(cmd::kConfigMrProperties)), Expect<CMREdit>(wxID_CANCEL));
  EXPECT_EQ(image.bytes, before);

  wxTEST_DIALOG(RunCommand(ToWxId(cmd::kConfigMrProperties)),
                ChangeAndConfirm<CMREdit>([](CMREdit&) {}));
  EXPECT_EQ(image.bytes, before);
  EXPECT_FALSE(Doc().IsModified());

  wxTEST_DIALOG(RunCommand(ToWxId(cmd::kConfigMrProperties)),
                ChangeAndConfirm<CMREdit>([](CMREdit& dialog) {
                  auto* prefix = wxDynamicCast(dialog.FindWindow(1065), wxTextCtrl);
                  ASSERT_NE(prefix, nullptr);
                  prefix->ChangeValue("[CR]");
                  auto* track1 = wxDynamicCast(dialog.FindWindow(1027), wxTextCtrl);
                  ASSERT_NE(track1, nullptr);
                  track1->ChangeValue("A[[B");
                }));
  EXPECT_EQ(ReadCardString(image, card_field::CardPrefix), "\r");
  EXPECT_EQ(ReadCardString(image, card_field::Track1Prefix), "A[B");
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(EditorTest, TheOutputTestTakesTheKeysUntilQuit) {
  CKeyCodeOutView& test = Frame().OutputTest();
  ASSERT_FALSE(test.TestActive());
  RunCommand(ToWxId(cmd::kKeyboardOutput));
  EXPECT_TRUE(test.TestActive());
  EXPECT_TRUE(test.IsShown());

  PressKeys({"a", "b", "1", "Return", "shift+2", "F1"});
  EXPECT_EQ(test.OutputText(), "ab1, [Enter], [Shift]@, [F1]");
  EXPECT_EQ(SelectedText(), "");  // the map's key got nothing
  EXPECT_FALSE(Doc().IsModified());

  // A click beside "Quit" does nothing; on it, the keys go back to the map.
  wxMouseEvent beside(wxEVT_LEFT_DOWN);
  beside.SetPosition(wxPoint(500, 15));
  test.ProcessWindowEvent(beside);
  EXPECT_TRUE(test.TestActive());
  wxMouseEvent quit(wxEVT_LEFT_DOWN);
  quit.SetPosition(wxPoint(590, 15));
  test.ProcessWindowEvent(quit);
  Pump();
  EXPECT_FALSE(test.TestActive());
  EXPECT_FALSE(test.IsShown());
  PressKeys({"c"});
  EXPECT_EQ(SelectedText(), "c");

  // Reopened, it starts empty; a new document ends it.
  RunCommand(ToWxId(cmd::kKeyboardOutput));
  EXPECT_EQ(test.OutputText(), "");
  Doc().Modify(false);
  wxGetApp().DocManager().CreateDocument(wxString(), wxDOC_NEW);
  Pump();
  EXPECT_FALSE(test.TestActive());
  EXPECT_FALSE(test.IsShown());
}

// The panel is made after the view's font is measured, and draws its texts in
// that font: as a panel made in the view's font does, and not as one in the
// toolkit's normal font.
TEST_F(EditorTest, TheOutputTestDrawsInTheViewsFont) {
  RunCommand(ToWxId(cmd::kKeyboardOutput));
  CKeyCodeOutView& test = Frame().OutputTest();
  ASSERT_TRUE(test.IsShown());
  const auto picture = [](CKeyCodeOutView& panel) {
    wxBitmap bitmap(panel.GetClientSize(), 24);
    {
      wxMemoryDC dc(bitmap);
      panel.OnDraw(dc);
    }
    return bitmap.ConvertToImage();
  };
  const auto samePixels = [](const wxImage& a, const wxImage& b) {
    const auto bytes = [](const wxImage& image) {
      return std::string(reinterpret_cast<const char*>(image.GetData()),
                         static_cast<std::size_t>(image.GetWidth() * image.GetHeight() * 3));
    };
    return a.GetSize() == b.GetSize() && bytes(a) == bytes(b);
  };
  // Made hidden over the view's window, as the editor makes its panel.
  auto* inViewFont = new CKeyCodeOutView(&Frame().Canvas(), CreateViewFont(), {});
  auto* inNormalFont =
      new CKeyCodeOutView(&Frame().Canvas(), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT), {});
  const wxImage shown = picture(test);
  EXPECT_TRUE(samePixels(shown, picture(*inViewFont)));
  EXPECT_FALSE(samePixels(shown, picture(*inNormalFont)));
  inViewFont->Destroy();
  inNormalFont->Destroy();

  Doc().Modify(false);
  wxGetApp().DocManager().CreateDocument(wxString(), wxDOC_NEW);
  Pump();
  EXPECT_FALSE(test.IsShown());
}

}  // namespace
}  // namespace zeph::test
