/*
 * Drives the ASCII code dialog through its modal loop and checks the code it gives, the texts it
 * refuses and what Cancel does. Each test sets up a ModalAnswer before the dialog is shown,
 * because the modal call blocks and the typing and clicking happen in the callback. Most tests go
 * through AskAsciiCode; the refusal table builds CInputASCIICode itself, so that a RecordingSink
 * collects the messages.
 */
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <iterator>
#include <optional>

#include "editor/dialogs/wx/CInputASCIICode.h"
#include "editor/dialogs/wx/InputDialogs.h"
#include "input_wx/DialogDriver.h"
#include "tests/support/RecordingSink.h"

namespace zeph::test {
namespace {

wxTextCtrl& Box(wxDialog& dialog) {
  return *Control<wxTextCtrl>(dialog, kAsciiCodeEditId);
}

TEST(AsciiCodeDialog, OpensWithTheCodeShownAndGivesTheCodeTyped) {
  {
    ModalAnswer asIs([](wxDialog& dialog) {
      EXPECT_EQ(Box(dialog).GetValue(), "32");
      Click(dialog, wxID_OK);
    });
    EXPECT_EQ(AskAsciiCode(), 32);
  }
  {
    ModalAnswer typed([](wxDialog& dialog) {
      EXPECT_EQ(Box(dialog).GetValue(), "100");
      Box(dialog).SetValue("65");
      Click(dialog, wxID_OK);
    });
    EXPECT_EQ(AskAsciiCode(100), 65);
  }
}

TEST(AsciiCodeDialog, RefusesEveryTextButACodeFrom1To240AndStaysOpen) {
  RecordingSink messages;
  CInputASCIICode dialog(messages);
  dialog.SetCode(32);
  const struct {
    const char* text;
    const char* message;
  } refused[] = {
      {"0", "Enter an integer between 1 and 240."},
      {"241", "Enter an integer between 1 and 240."},
      {"A", "Enter an integer."},
      {"", "Enter an integer."},
  };
  ModalAnswer answer([&](wxDialog& shown) {
    // A refusal leaves the same modal loop running, so one dialog takes all four texts in turn.
    // 240, the upper bound, then ends it.
    for (const auto& r : refused) {
      Box(shown).SetValue(r.text);
      Click(shown, wxID_OK);
      EXPECT_TRUE(shown.IsModal()) << r.text;
      ASSERT_FALSE(messages.shown.empty()) << r.text;
      EXPECT_EQ(messages.shown.back(), r.message) << r.text;
      // The refused text is left to be corrected.
      EXPECT_EQ(Box(shown).GetValue(), r.text);
    }
    Box(shown).SetValue("240");
    Click(shown, wxID_OK);
  });
  ASSERT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_EQ(dialog.Code(), 240);
  // Four refusals give four messages, so accepting 240 added none.
  EXPECT_EQ(messages.shown.size(), std::size(refused));
}

TEST(AsciiCodeDialog, ReportsARefusalInAMessageBoxCaptionedWithTheProgramsName) {
  wxTheApp->SetAppDisplayName("ZEPH");
  bool refusedOnce = false;
  ModalAnswer answer([&refusedOnce](wxDialog& dialog) {
    Box(dialog).SetValue("0");
    Click(dialog, wxID_OK);
    // Read between the two clicks, as the accepted 1 ends the modal loop.
    refusedOnce = dialog.IsModal();
    Box(dialog).SetValue("1");
    Click(dialog, wxID_OK);
  });
  EXPECT_EQ(AskAsciiCode(), 1);
  EXPECT_TRUE(refusedOnce);
  ASSERT_EQ(answer.messages.size(), 1u);
  EXPECT_EQ(answer.messages[0], "Enter an integer between 1 and 240.");
  EXPECT_EQ(answer.captions[0], "ZEPH");
}

TEST(AsciiCodeDialog, CancelGivesNothingWhateverWasTyped) {
  // 999 is outside 1 to 240, so the empty message list shows that Cancel skips the range check.
  for (const char* typed : {"65", "999"}) {
    ModalAnswer answer([typed](wxDialog& dialog) {
      Box(dialog).SetValue(typed);
      Click(dialog, wxID_CANCEL);
    });
    EXPECT_EQ(AskAsciiCode(), std::nullopt) << typed;
    EXPECT_TRUE(answer.messages.empty()) << typed;
  }
}

}  // namespace
}  // namespace zeph::test
