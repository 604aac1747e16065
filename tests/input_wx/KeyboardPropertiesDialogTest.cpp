/*
 * Exercises the keyboard properties dialog, from its static layout to the values it hands back.
 * FreshValues supplies the starting KeyboardProperties for a type code and a USB flag. The layout
 * tests inspect a dialog that is never run; the others call EditKeyboardProperties, whose modal
 * dialog is driven by a ModalAnswer callback created beforehand. That call returns true after OK,
 * with the edits written into the struct it was given, and false after Cancel or the close box.
 */
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/dialogs/wx/CProperty.h"
#include "editor/dialogs/wx/DialogLayout.h"
#include "editor/dialogs/wx/PropertyDialogs.h"
#include "input_wx/DialogDriver.h"

namespace zeph::test {
namespace {

// Takes the starting values from a template image reset for the type code instead of spelling them
// out, so the tests compare against whatever the reset yields. The USB flag goes to the loading
// step alone; the image does not depend on it.
KeyboardProperties FreshValues(int typeCode, bool usb) {
  TemplateImage image;
  ResetImage(image, typeCode);
  return LoadKeyboardProperties(image, typeCode, usb);
}

wxTextCtrl& DelayBox(wxDialog& dialog) {
  return *Control<wxTextCtrl>(dialog, kDelayEditId);
}

UpDownArrows& DelayArrows(wxDialog& dialog) {
  return *Control<UpDownArrows>(dialog, kDelayArrowsId);
}

// Finds a control by its text, for labels that the tests have no id for. It looks at direct
// children and needs the whole label to match.
bool HasChildLabelled(wxWindow& dialog, const std::string& label) {
  for (wxWindow* child : dialog.GetChildren()) {
    if (child->GetLabel() == label)
      return true;
  }
  return false;
}

TEST(KeyboardPropertiesDialog, HasItsCaptionControlsAndItems) {
  // Type 2018 without USB is one of the combinations that show the port group.
  CProperty dialog(FreshValues(2018, false));
  EXPECT_EQ(dialog.GetTitle(), "Config KB properties");
  EXPECT_EQ(dialog.GetClientSize(), dialog.ConvertDialogToPixels(wxSize(259, 151)));
  EXPECT_EQ(dialog.GetParent(), nullptr);
  EXPECT_EQ(dialog.GetDefaultItem(), dialog.FindWindow(wxID_OK));
  EXPECT_EQ(Control<wxButton>(dialog, wxID_OK)->GetLabel(), "OK");
  EXPECT_EQ(Control<wxButton>(dialog, wxID_CANCEL)->GetLabel(), "Cancel");

  // Each labelled control at its place, showing its whole text.
  const struct {
    int id;
    const char* text;
    // Converted by the dialog before comparing, since control positions are reported in pixels.
    wxPoint place;  // dialog units
  } labelled[] = {
      {1083, "OPOS/JPOS", {24, 19}},
      {1001, "Send break-code for scan code mode key", {23, 48}},
      {1002, "Enable beeping when a key typed", {23, 59}},
      {1003, "No beeping if a key is not defined", {23, 70}},
      {1004, "Translate scan code set#2 for PC/AT", {23, 81}},
      {1006, "Use <Alt>+number key to make ASCII code", {23, 93}},
      {1007, "Enable typematic for scan code", {23, 104}},
      {1008, "Enable typematic for ASCII code", {23, 115}},
      {1090, "RS232 port", {185, 39}},
      {1012, "Use port", {192, 51}},
      {1091, "Baud rate:", {193, 63}},
      {1092, "Parity check:", {192, 86}},
      {1093, "Bit number:", {192, 110}},
  };
  for (const auto& l : labelled) {
    wxWindow* control = dialog.FindWindow(l.id);
    ASSERT_NE(control, nullptr) << l.id;
    EXPECT_EQ(control->GetLabel(), l.text) << l.id;
    EXPECT_EQ(control->GetPosition(), dialog.ConvertDialogToPixels(l.place)) << l.id;
    // The best size is what the control needs for its full label; a narrower control would cut the
    // text off.
    EXPECT_GE(control->GetSize().x, control->GetBestSize().x) << l.id;
  }
  EXPECT_NE(dynamic_cast<wxStaticBox*>(dialog.FindWindow(1090)), nullptr);
  for (const int id : {1083, 1001, 1002, 1003, 1004, 1006, 1007, 1008, 1012})
    EXPECT_NE(dynamic_cast<wxCheckBox*>(dialog.FindWindow(id)), nullptr) << id;
  for (const char* text : {"Config", "Keyboard features", "Inter-character delay(mS)"})
    EXPECT_TRUE(HasChildLabelled(dialog, text)) << text;

  const struct {
    int id;
    std::vector<std::string> items;
  } lists[] = {
      {1013, {"2400", "4800", "9600", "19200"}},
      {1014, {"NONE", "EVEN", "ODD"}},
      {1015, {"7 Bits", "8 Bits"}},
  };
  for (const auto& l : lists) {
    wxChoice* list = Control<wxChoice>(dialog, l.id);
    if (list == nullptr)
      continue;
    std::vector<std::string> items;
    for (const wxString& item : list->GetStrings())
      items.push_back(item.ToStdString());
    EXPECT_EQ(items, l.items) << l.id;
  }
}

// The delay's box and arrows fill the fixed-pixel rectangle, under the
// delay's label's line and left of it.
TEST(KeyboardPropertiesDialog, DelayControlSitsAtItsFixedPixels) {
  // Box and arrows share one rectangle: the box takes its top left corner and full height, the
  // arrows begin on the next pixel after the box and end at the rectangle's right edge. Neither
  // width is fixed here, so the split between them may change as long as they meet and fill the
  // rectangle.
  CProperty dialog(FreshValues(2013, false));
  const wxRect place = AtFixedPixels(dialog, 35, 203, 81, 223);
  const wxRect box = DelayBox(dialog).GetRect();
  const wxRect arrows = DelayArrows(dialog).GetRect();
  EXPECT_EQ(box.GetPosition(), place.GetPosition());
  EXPECT_EQ(box.height, place.height);
  EXPECT_EQ(arrows.x, box.GetRight() + 1);
  EXPECT_EQ(arrows.GetRight(), place.GetRight());
  EXPECT_EQ(arrows.y, box.y);
}

TEST(KeyboardPropertiesDialog, ShowsTheValuesAndThePortGroupOnlyWhereItApplies) {
  // The group shows for 2017, 2018 and 2019 without USB. 2018 appears twice to prove that USB
  // alone hides it, while 2013 shows that a type can lack it even without USB.
  const struct {
    int code;
    bool usb;
    bool portShown;
  } cases[] = {
      {2018, false, true}, {2017, false, true},  {2019, false, true},
      {2018, true, false}, {2013, false, false}, {2016, true, false},
  };
  for (const auto& c : cases) {
    KeyboardProperties values = FreshValues(c.code, c.usb);
    // Every control away from its fresh value, so a missed transfer shows.
    values.sendBreakCodes = !values.sendBreakCodes;
    values.opos = !values.opos;
    values.typematicAscii = !values.typematicAscii;
    values.usePort = c.portShown;
    values.baudIndex = 3;
    values.parityIndex = 2;
    values.dataBitsIndex = 0;
    values.delay = 17;
    // The callback compares with this copy, not with the struct that the dialog call is allowed to
    // change.
    const KeyboardProperties shown = values;
    ModalAnswer answer([&](wxDialog& dialog) {
      for (const int id : kPortSettingsIds) {
        wxWindow* control = dialog.FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        // Hidden controls must be disabled too, not just invisible.
        EXPECT_EQ(control->IsShown(), c.portShown) << c.code << " usb " << c.usb << " " << id;
        EXPECT_EQ(control->IsEnabled(), c.portShown) << c.code << " usb " << c.usb << " " << id;
      }
      EXPECT_EQ(Control<wxCheckBox>(dialog, 1001)->GetValue(), shown.sendBreakCodes);
      EXPECT_EQ(Control<wxCheckBox>(dialog, 1083)->GetValue(), shown.opos);
      EXPECT_EQ(Control<wxCheckBox>(dialog, 1008)->GetValue(), shown.typematicAscii);
      EXPECT_EQ(Control<wxCheckBox>(dialog, 1012)->GetValue(), shown.usePort);
      // Checked in the cases without the port group as well: its controls receive their values
      // even while hidden.
      EXPECT_EQ(Control<wxChoice>(dialog, 1013)->GetSelection(), 3);
      EXPECT_EQ(Control<wxChoice>(dialog, 1014)->GetSelection(), 2);
      EXPECT_EQ(Control<wxChoice>(dialog, 1015)->GetSelection(), 0);
      EXPECT_EQ(DelayBox(dialog).GetValue(), "17");
      Click(dialog, wxID_CANCEL);
    });
    EXPECT_FALSE(EditKeyboardProperties(values));
    EXPECT_EQ(answer.dialogsShown, 1);
  }
}

TEST(KeyboardPropertiesDialog, OkGivesTheEditedValues) {
  // A type with the port group, because the test also edits the port's check box, baud rate and
  // parity.
  KeyboardProperties values = FreshValues(2018, false);
  const KeyboardProperties before = values;
  ModalAnswer answer([](wxDialog& dialog) {
    wxCheckBox* beep = Control<wxCheckBox>(dialog, 1002);
    beep->SetValue(!beep->GetValue());
    Control<wxCheckBox>(dialog, 1012)->SetValue(true);
    Control<wxChoice>(dialog, 1013)->SetSelection(3);
    Control<wxChoice>(dialog, 1014)->SetSelection(1);
    // Three steps up and one Down key make a net change of +2, which is the delay expected below.
    // Using both inputs shows that they work on the same value.
    for (int i = 0; i < 3; ++i)
      ClickArrow(DelayArrows(dialog), +1);
    SendKey(DelayBox(dialog), wxEVT_KEY_DOWN, WXK_DOWN);
    Click(dialog, wxID_OK);
  });
  ASSERT_TRUE(EditKeyboardProperties(values));
  EXPECT_EQ(values.beepOnKey, !before.beepOnKey);
  EXPECT_TRUE(values.usePort);
  EXPECT_EQ(values.baudIndex, 3);
  EXPECT_EQ(values.parityIndex, 1);
  EXPECT_EQ(values.delay, before.delay + 2);
  // Untouched controls give back what they were shown.
  EXPECT_EQ(values.sendBreakCodes, before.sendBreakCodes);
  EXPECT_EQ(values.typematicScan, before.typematicScan);
  EXPECT_EQ(values.dataBitsIndex, before.dataBitsIndex);
  // Not something the user edits; it has to come back from OK as it went in.
  EXPECT_EQ(values.showPortSettings, before.showPortSettings);
}

TEST(KeyboardPropertiesDialog, CancelAndTheCloseBoxLeaveTheValues) {
  for (const bool closeBox : {false, true}) {
    KeyboardProperties values = FreshValues(2017, false);
    ModalAnswer answer([closeBox](wxDialog& dialog) {
      Control<wxCheckBox>(dialog, 1001)->SetValue(false);
      Control<wxChoice>(dialog, 1015)->SetSelection(0);
      ClickArrow(DelayArrows(dialog), +1);
      if (closeBox)
        dialog.Close();
      else
        Click(dialog, wxID_CANCEL);
    });
    // Copied before the dialog opens. The callback above runs later, inside
    // EditKeyboardProperties, so this still holds the unedited values.
    const KeyboardProperties before = values;
    EXPECT_FALSE(EditKeyboardProperties(values));
    EXPECT_EQ(values.sendBreakCodes, before.sendBreakCodes);
    EXPECT_EQ(values.dataBitsIndex, before.dataBitsIndex);
    EXPECT_EQ(values.delay, before.delay);
  }
}

TEST(KeyboardPropertiesDialog, DelayStaysWithinOneTo250) {
  // Stored values outside 1 to 250 are pulled to the nearest end when shown: 0 appears as 1 and
  // 255 as 250. Typed text that is out of range or not a number is dropped on OK in favour of the
  // last good value: stored 2, one step up makes 3, typing 251 is refused, and the result is 3. At
  // either end a further step changes nothing.
  const struct {
    int stored;
    const char* shown;
    int arrowSteps;
    const char* typed;  // nullptr: nothing typed
    int result;
  } cases[] = {
      {2, "2", 1, "251", 3},         {2, "2", 0, "0", 2},      {40, "40", 0, "abc", 40},
      {2, "2", 0, "250", 250},       {0, "1", 0, nullptr, 1},  {255, "250", 0, nullptr, 250},
      {250, "250", 1, nullptr, 250}, {1, "1", -1, nullptr, 1},
  };
  for (const auto& c : cases) {
    KeyboardProperties values = FreshValues(2013, false);
    // Set directly in the struct, so that out-of-range values such as 0 and 255 reach the dialog.
    values.delay = c.stored;
    ModalAnswer answer([&c](wxDialog& dialog) {
      EXPECT_EQ(DelayBox(dialog).GetValue(), c.shown) << c.stored;
      // The size of arrowSteps gives the number of clicks and its sign the direction. The clicks
      // come before the typing, so a refused text falls back to the stepped value.
      for (int i = 0; i < std::abs(c.arrowSteps); ++i)
        ClickArrow(DelayArrows(dialog), c.arrowSteps > 0 ? +1 : -1);
      if (c.typed != nullptr)
        DelayBox(dialog).SetValue(c.typed);
      Click(dialog, wxID_OK);
    });
    ASSERT_TRUE(EditKeyboardProperties(values));
    EXPECT_EQ(values.delay, c.result)
        << c.stored << " " << c.arrowSteps << " steps, typed " << (c.typed ? c.typed : "nothing");
  }
}

}  // namespace
}  // namespace zeph::test
