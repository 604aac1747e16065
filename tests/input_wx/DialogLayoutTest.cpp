/*
 * Builds five input dialogs without running them and compares their geometry with fixed
 * expectations. The first test walks a table in which each row carries a factory, so a dialog
 * lives for one turn of the loop and is then destroyed. The second takes the two dialogs with a
 * spin edit, asks LabelsAround for the nearest text edges on both sides of the box, and checks
 * that box and arrows fit between them.
 */
#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "editor/dialogs/wx/CDelayTime.h"
#include "editor/dialogs/wx/CInputASCIICode.h"
#include "editor/dialogs/wx/CInputSCanCode.h"
#include "editor/dialogs/wx/CKeyWordTable.h"
#include "editor/dialogs/wx/CShiftLevel.h"
#include "input_wx/DialogDriver.h"
#include "tests/support/RecordingSink.h"

namespace zeph::test {
namespace {

struct LayoutCase {
  const char* caption;
  // Converted to pixels by the dialog itself, so the expected size follows the dialog's font and
  // not a fixed pixel count.
  wxSize dialogUnits;
  bool buttons;  // OK, the default, and Cancel
  std::function<std::unique_ptr<wxDialog>()> make;
};

TEST(InputDialogLayouts, HaveTheirCaptionsAndSizes) {
  // Declared before the table because the ASCII dialog's factory captures it by reference and runs
  // later, in the loop.
  RecordingSink messages;
  const LayoutCase cases[] = {
      {"Put Delay Time", {186, 49}, true, [] { return std::make_unique<CDelayTime>(); }},
      {"Put Shift Level Code", {186, 42}, true, [] { return std::make_unique<CShiftLevel>(); }},
      {"Input ASCII Code",
       {186, 42},
       true,
       [&messages] { return std::make_unique<CInputASCIICode>(messages); }},
      {"Input Scan Code", {160, 42}, true, [] { return std::make_unique<CInputSCanCode>(); }},
      {"Special Function Key Word Table",
       {408, 300},
       false,
       [] { return std::make_unique<CKeyWordTable>(); }},
  };
  for (const LayoutCase& c : cases) {
    const std::unique_ptr<wxDialog> dialog = c.make();
    EXPECT_EQ(dialog->GetTitle(), c.caption);
    EXPECT_EQ(dialog->GetClientSize(), dialog->ConvertDialogToPixels(c.dialogUnits)) << c.caption;
    EXPECT_EQ(dialog->GetParent(), nullptr) << c.caption;
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    EXPECT_EQ(ok != nullptr, c.buttons) << c.caption;
    EXPECT_EQ(dialog->FindWindow(wxID_CANCEL) != nullptr, c.buttons) << c.caption;
    if (ok != nullptr) {
      EXPECT_EQ(dialog->GetDefaultItem(), ok) << c.caption;
    }
  }
}

// The rightmost edge of the static texts left of a point and the leftmost
// edge of those right of it.
struct Neighbours {
  int leftEnd = 0;
  int rightStart = 0;
};

// A label belongs to the left side when it ends before the box's middle, not before its left edge,
// so one that runs into the box is still caught. With a box at x 100 and width 40 the middle is
// 120; a label ending at 110 gives leftEnd 110, and the caller's check that 100 is greater fails.
// With no label on a side, the dialog's own edge stands in: 0 or the client width.
Neighbours LabelsAround(wxWindow& dialog, const wxRect& box) {
  Neighbours around{0, dialog.GetClientSize().x};
  for (wxWindow* child : dialog.GetChildren()) {
    if (dynamic_cast<wxStaticText*>(child) == nullptr)
      continue;
    const wxRect label = child->GetRect();
    if (label.GetRight() < box.x + box.width / 2)
      around.leftEnd = std::max(around.leftEnd, label.GetRight());
    else
      around.rightStart = std::min(around.rightStart, label.x);
  }
  return around;
}

// The spin edit boxes are placed at fixed pixels; they keep
// their place between the label and the range or unit text.
TEST(InputDialogLayouts, SpinBoxesSitBetweenTheirLabels) {
  CDelayTime delay;
  CShiftLevel level;
  for (wxDialog* dialog : {static_cast<wxDialog*>(&delay), static_cast<wxDialog*>(&level)}) {
    const wxRect box = Control<wxWindow>(*dialog, kSpinEditId)->GetRect();
    const wxRect arrows = Control<wxWindow>(*dialog, kSpinArrowsId)->GetRect();
    const Neighbours labels = LabelsAround(*dialog, box);
    EXPECT_GT(box.x, labels.leftEnd) << dialog->GetTitle();
    // GetRight is the last pixel inside the rectangle, so +1 means touching without a gap: a box
    // at 100 of width 40 ends at 139 and the arrows start at 140.
    EXPECT_EQ(arrows.x, box.GetRight() + 1) << dialog->GetTitle();
    EXPECT_EQ(arrows.y, box.y) << dialog->GetTitle();
    EXPECT_LT(arrows.GetRight(), labels.rightStart) << dialog->GetTitle();
  }
}

}  // namespace
}  // namespace zeph::test
