/*
 * Opens the key word table modally and checks its text, its place and the ways it closes.
 * ShowModal blocks, so the checks and the closing run in a callback given to a ModalAnswer that is
 * created before the dialog opens. Two tests go through ShowKeyWordTable, without and with a
 * parent window; the other runs the dialog class directly to read its return code.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <functional>

#include "editor/dialogs/KeyWordTable.h"
#include "editor/dialogs/wx/CKeyWordTable.h"
#include "editor/dialogs/wx/InputDialogs.h"
#include "input_wx/DialogDriver.h"

namespace zeph::test {
namespace {

TEST(KeyWordTableDialog, ShowsTheTableFromTheTopReadOnly) {
  ModalAnswer answer([](wxDialog& dialog) {
    wxTextCtrl* text = Control<wxTextCtrl>(dialog, kKeyWordTextId);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetValue(), wxString::FromAscii(KeyWordTableText().c_str()));
    EXPECT_FALSE(text->IsEditable());
    EXPECT_EQ(text->GetInsertionPoint(), 0);
    // The first visible line is the table's first.
    long column = -1;
    long line = -1;
    EXPECT_EQ(text->HitTest(wxPoint(8, 8), &column, &line), wxTE_HT_ON_TEXT);
    EXPECT_EQ(line, 0);
    // It lies inside the dialog, clear of its edges.
    const wxRect place = text->GetRect();
    EXPECT_GT(place.x, 0);
    EXPECT_GT(place.y, 0);
    // In a client area 400 wide the last pixel is 399, so the text must end at 398 or before,
    // leaving at least one pixel free.
    EXPECT_LT(place.GetRight(), dialog.GetClientSize().x - 1);
    EXPECT_LT(place.GetBottom(), dialog.GetClientSize().y - 1);
    dialog.Close();
  });
  ShowKeyWordTable(nullptr);
  // The expectations above sit in the callback, so this count proves that they ran.
  EXPECT_EQ(answer.dialogsShown, 1);
}

TEST(KeyWordTableDialog, EscapeAndTheCloseBoxCloseIt) {
  const std::function<void(wxDialog&)> closers[] = {
      [](wxDialog& dialog) { SendKey(dialog, wxEVT_CHAR_HOOK, WXK_ESCAPE); },
      [](wxDialog& dialog) { dialog.Close(); },
  };
  for (const auto& close : closers) {
    CKeyWordTable dialog;
    ModalAnswer answer(close);
    // Both ways out must count as a cancel, although the dialog has no Cancel button.
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
  }
}

TEST(KeyWordTableDialog, OpensOverTheGivenWindow) {
  wxFrame frame(nullptr, wxID_ANY, "editor", wxPoint(100, 50), wxSize(900, 700));
  frame.Show();
  ModalAnswer answer([&frame](wxDialog& dialog) {
    EXPECT_EQ(dialog.GetParent(), &frame);
    dialog.Close();
  });
  ShowKeyWordTable(&frame);
  EXPECT_EQ(answer.dialogsShown, 1);
}

}  // namespace
}  // namespace zeph::test
