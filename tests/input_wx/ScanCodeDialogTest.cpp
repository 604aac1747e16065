/*
 * Runs the scan code dialog and checks the word it returns. AskScanCodeWord opens it and gives an
 * optional string, empty when cancelled; one test uses the dialog class itself, because it must
 * preset a word before showing it. In each case a ModalAnswer callback created beforehand works
 * the combo box and ends the dialog.
 */
#include <gtest/gtest.h>
#include <wx/combobox.h>

#include <optional>
#include <string>

#include "editor/dialogs/ScanCodeList.h"
#include "editor/dialogs/wx/CInputSCanCode.h"
#include "editor/dialogs/wx/InputDialogs.h"
#include "input_wx/DialogDriver.h"

namespace zeph::test {
namespace {

wxComboBox& Combo(wxDialog& dialog) {
  return *Control<wxComboBox>(dialog, kScanCodeComboId);
}

TEST(ScanCodeDialog, OpensOnF6AmongTheListedWords) {
  ModalAnswer answer([](wxDialog& dialog) {
    wxComboBox& combo = Combo(dialog);
    const ScanCodeItemList& items = ScanCodeItems();
    // Must hold before the loop, which uses the combo's count to index the word list.
    ASSERT_EQ(combo.GetCount(), items.size());
    for (unsigned i = 0; i < combo.GetCount(); ++i)
      EXPECT_EQ(combo.GetString(i), std::string(items[i])) << "item " << i;
    // Positions count from 0, so [F6] is the sixth entry.
    EXPECT_EQ(combo.GetSelection(), 5);
    EXPECT_EQ(combo.GetValue(), "[F6]");
    Click(dialog, wxID_OK);
  });
  EXPECT_EQ(AskScanCodeWord(), "[F6]");
}

TEST(ScanCodeDialog, GivesTheChosenOrTypedTextUnchecked) {
  // An item of 0 or more is selected and its typed text ignored; -1 means the text is typed.
  // Unknown words and surrounding blanks must come back unchanged.
  const struct {
    int item;           // chosen from the list, or -1
    const char* typed;  // else typed
    const char* word;
  } cases[] = {
      {60, "", ""},
      {79, "", "[WWWFavorites]"},
      {-1, "[NoSuchKey]", "[NoSuchKey]"},
      {-1, " [a] ", " [a] "},
  };
  for (const auto& c : cases) {
    ModalAnswer answer([&c](wxDialog& dialog) {
      if (c.item >= 0)
        Combo(dialog).SetSelection(c.item);
      else
        Combo(dialog).SetValue(c.typed);
      Click(dialog, wxID_OK);
    });
    EXPECT_EQ(AskScanCodeWord(), c.word) << c.item << " " << c.typed;
  }
}

TEST(ScanCodeDialog, AWordOutsideTheListIsShownAsTheText) {
  CInputSCanCode dialog;
  dialog.SetWord("[Forward]");
  ModalAnswer answer([](wxDialog& shown) {
    EXPECT_EQ(Combo(shown).GetValue(), "[Forward]");
    // The combo keeps a text that matches no entry without selecting one, so the word has to be
    // read from the text, not from the selection.
    EXPECT_EQ(Combo(shown).GetSelection(), wxNOT_FOUND);
    Click(shown, wxID_OK);
  });
  ASSERT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_EQ(dialog.Word(), "[Forward]");
}

TEST(ScanCodeDialog, CancelGivesNothing) {
  ModalAnswer answer([](wxDialog& dialog) {
    // Selects an entry first, so that a cancel which still returned the choice would fail.
    Combo(dialog).SetSelection(0);
    Click(dialog, wxID_CANCEL);
  });
  EXPECT_EQ(AskScanCodeWord(), std::nullopt);
}

}  // namespace
}  // namespace zeph::test
