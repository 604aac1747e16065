/*
 * Runs the delay time and shift level dialogs, which share their control ids, so Box and Arrows
 * serve both. Tests of the common behaviour loop over kAskCases and call the asking functions,
 * which return an optional number. Tests of stepping and ranges create one dialog class, run it,
 * and read Result after it closes with OK. The input itself happens in ModalAnswer callbacks set
 * up before the dialog is shown.
 */
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <functional>
#include <optional>

#include "editor/dialogs/wx/CDelayTime.h"
#include "editor/dialogs/wx/CShiftLevel.h"
#include "editor/dialogs/wx/InputDialogs.h"
#include "input_wx/DialogDriver.h"

namespace zeph::test {
namespace {

using Ask = std::function<std::optional<int>()>;

// Pairs an asking function with the name that identifies it in failure messages.
struct AskCase {
  const char* name;
  Ask ask;
};

const AskCase kAskCases[] = {{"delay time", AskDelayTime}, {"shift level", AskShiftLevel}};

wxTextCtrl& Box(wxDialog& dialog) {
  return *Control<wxTextCtrl>(dialog, kSpinEditId);
}

UpDownArrows& Arrows(wxDialog& dialog) {
  return *Control<UpDownArrows>(dialog, kSpinArrowsId);
}

TEST(SpinDialogs, ConfirmedAtOnceGiveOne) {
  for (const AskCase& c : kAskCases) {
    ModalAnswer answer([](wxDialog& dialog) {
      EXPECT_EQ(Box(dialog).GetValue(), "1");
      Click(dialog, wxID_OK);
    });
    EXPECT_EQ(c.ask(), 1) << c.name;
    EXPECT_EQ(answer.dialogsShown, 1) << c.name;
  }
}

// Steps the value from 1 to 2 before ending, so each way out has to discard a real change. Every
// opening gets its own ModalAnswer.
TEST(SpinDialogs, CancelEscapeAndTheCloseBoxGiveNothing) {
  const std::function<void(wxDialog&)> endings[] = {
      [](wxDialog& dialog) { Click(dialog, wxID_CANCEL); },
      [](wxDialog& dialog) { SendKey(dialog, wxEVT_CHAR_HOOK, WXK_ESCAPE); },
      [](wxDialog& dialog) { dialog.Close(); },
  };
  for (const AskCase& c : kAskCases) {
    for (const auto& end : endings) {
      ModalAnswer answer([&end](wxDialog& dialog) {
        ClickArrow(Arrows(dialog), +1);
        end(dialog);
      });
      EXPECT_EQ(c.ask(), std::nullopt) << c.name;
    }
  }
}

TEST(SpinDialogs, ArrowButtonsAndArrowKeysStepTheShownValue) {
  CDelayTime dialog;
  ModalAnswer answer([](wxDialog& shown) {
    for (int i = 0; i < 3; ++i)
      ClickArrow(Arrows(shown), +1);
    EXPECT_EQ(Box(shown).GetValue(), "4");
    // One key down and two up, then one click down: 4, 3, 4, 5, 4. Ending where it began means
    // keys and buttons move the same value by one each.
    SendKey(Box(shown), wxEVT_KEY_DOWN, WXK_DOWN);
    SendKey(Box(shown), wxEVT_KEY_DOWN, WXK_UP);
    SendKey(Box(shown), wxEVT_KEY_DOWN, WXK_UP);
    ClickArrow(Arrows(shown), -1);
    EXPECT_EQ(Box(shown).GetValue(), "4");
    Click(shown, wxID_OK);
  });
  ASSERT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_EQ(dialog.Result(), 4);
}

TEST(SpinDialogs, ArrowsStopAtTheEndsOfTheRange) {
  CShiftLevel dialog;
  ModalAnswer answer([](wxDialog& shown) {
    ClickArrow(Arrows(shown), -1);
    EXPECT_EQ(Box(shown).GetValue(), "1");
    // Eight clicks take the value from 1 to 9; the last two must have no effect, neither passing 9
    // nor wrapping round to 1.
    for (int i = 0; i < 10; ++i)
      ClickArrow(Arrows(shown), +1);
    EXPECT_EQ(Box(shown).GetValue(), "9");
    Click(shown, wxID_OK);
  });
  ASSERT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_EQ(dialog.Result(), 9);
}

TEST(SpinDialogs, ATypedValueCountsOnlyWithinTheRange) {
  // A refused text leaves the last stepped value, not the starting one: two steps from 1 give 3,
  // 150 is too large, and the result is 3. An accepted text replaces the steps: five of them give
  // 6, then typing 100 gives 100.
  const struct {
    int arrowSteps;
    const char* typed;
    int result;
  } cases[] = {
      {0, "150", 1}, {2, "150", 3}, {2, "abc", 3}, {0, "50", 50}, {5, "100", 100},
  };
  for (const auto& c : cases) {
    CDelayTime dialog;
    ModalAnswer answer([&c](wxDialog& shown) {
      for (int i = 0; i < c.arrowSteps; ++i)
        ClickArrow(Arrows(shown), +1);
      Box(shown).SetValue(c.typed);
      Click(shown, wxID_OK);
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.Result(), c.result) << c.typed << " after " << c.arrowSteps << " steps";
  }
}

}  // namespace
}  // namespace zeph::test
