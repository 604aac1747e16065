// The document in the toolkit's frame: start-up, titles, the modified flag,
// the save prompt, saving and a failed open.
#include <algorithm>

#include "tests/editor/EditorHarness.h"
#include "tests/support/TempFolder.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph::test {
namespace {

// Texts are stored by key number, while the tests name keys by their place in the layout. The
// number is looked up on each call, so it fits the model in use at that moment.
std::size_t KeyAt(int position) {
  return static_cast<std::size_t>(
      Template().Layout().keyNumber[static_cast<std::size_t>(position)]);
}

TEST_F(EditorTest, StartsUntitledAfterLookingForTheKeyboardOnce) {
  // The first message of the program; New does not look again.
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().front(), kNoKeyboardMessage);
  // The fixture has already created a new document by now, so a second search for the keyboard
  // would show as a count of 2.
  EXPECT_EQ(std::count(Shown().begin(), Shown().end(), kNoKeyboardMessage), 1);
  EXPECT_EQ(View().PortName(), "No");
  EXPECT_EQ(Caption(), "Untitled - Orvanta  Programmable Keyboard");
  EXPECT_FALSE(Doc().IsModified());
}

TEST_F(EditorTest, NewAsksBeforeDroppingChangesAndCancelKeepsThem) {
  Template().SetKeyText(KeyAt(3), "kept");
  // The text went straight into the template, past the view, so the framework's flag is raised by
  // hand. Without it New would not ask.
  Doc().Modify(true);
  wxString question;
  wxTEST_DIALOG(RunCommand(wxID_NEW), ExpectQuestion(wxID_CANCEL, &question));
  EXPECT_EQ(question, "Save changes to Untitled?");
  EXPECT_EQ(Template().Texts()[KeyAt(3)], "kept");
  EXPECT_TRUE(Doc().IsModified());

  wxTEST_DIALOG(RunCommand(wxID_NEW), ExpectQuestion(wxID_NO, &question));
  EXPECT_EQ(Template().Texts()[KeyAt(3)], "");
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_EQ(Caption(), "Untitled - Orvanta  Programmable Keyboard");
}

TEST_F(EditorTest, SaveAsWritesTheImageAndNamesTheTemplateByItsFile) {
  TempFolder folder;
  Template().SetKeyText(KeyAt(3), "Hello[CR]");
  Doc().Modify(true);
  wxTEST_DIALOG(RunCommand(wxID_SAVEAS), ExpectFile(folder / "shop.tpl"));
  // SavedByCore writes its own file, expected.tpl, into the same folder, so the two files are
  // compared byte for byte without touching shop.tpl.
  EXPECT_EQ(folder.Read("shop.tpl"), SavedByCore(Template().Texts(), folder));
  EXPECT_EQ(Caption(), "shop.tpl - Orvanta  Programmable Keyboard");
  EXPECT_FALSE(Doc().IsModified());

  // A saved template is asked about by its file's name.
  Doc().Modify(true);
  wxString question;
  wxTEST_DIALOG(RunCommand(wxID_NEW), ExpectQuestion(wxID_CANCEL, &question));
  EXPECT_EQ(question, "Save changes to shop.tpl?");
}

TEST_F(EditorTest, SaveRefusesAWrongWordAndLeavesTheFileAsItWas) {
  TempFolder folder;
  Template().SetKeyText(KeyAt(3), "first");
  wxTEST_DIALOG(RunCommand(wxID_SAVEAS), ExpectFile(folder / "shop.tpl"));
  const std::string before = folder.Read("shop.tpl");
  // Makes sure a whole template was written. Otherwise two empty reads would compare equal further
  // down.
  ASSERT_EQ(before.size(), 2048u);

  Template().SetKeyText(KeyAt(3), "[Bogus]");
  Doc().Modify(true);
  // The document has a file name since Save As, so no file dialog is expected here, just the
  // message about the word.
  RunCommand(wxID_SAVE);
  EXPECT_EQ(Messages(), std::vector<std::string>{FormatText(kWrongWordMessage)});
  EXPECT_EQ(folder.Read("shop.tpl"), before);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(Caption(), "shop.tpl - Orvanta  Programmable Keyboard");
}

TEST_F(EditorTest, AFileTooShortForATemplateLeavesAFreshUntitledOne) {
  TempFolder folder;
  Template().SetKeyText(KeyAt(3), "old");
  wxTEST_DIALOG(RunCommand(wxID_SAVEAS), ExpectFile(folder / "shop.tpl"));
  // 100 bytes against the 2048 of a saved template.
  folder.Write("short.tpl", std::string(100, 'x'));

  // Save As left the document unmodified, so the file dialog comes without a save question before
  // it.
  wxTEST_DIALOG(RunCommand(wxID_OPEN), ExpectFile(folder / "short.tpl"));
  EXPECT_EQ(Messages(), std::vector<std::string>{FormatText(kUnexpectedFormatMessage)});
  EXPECT_EQ(Template().Texts()[KeyAt(3)], "");
  // With this flag off the framework asks for a file name at the next save, so shop.tpl is not
  // overwritten with the blank template.
  EXPECT_FALSE(Doc().GetDocumentSaved());
  EXPECT_FALSE(Doc().IsModified());
  EXPECT_EQ(Caption(), "Untitled - Orvanta  Programmable Keyboard");
}

}  // namespace
}  // namespace zeph::test
