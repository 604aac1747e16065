// The "Key&board" menu: confirmation, switch, remembered model, check marks.
#include <wx/button.h>

#include "editor/shell/ProfileSettings.h"
#include "editor/view/wx/CSelectKeyboard.h"
#include "models/KeyboardModel.h"
#include "tests/editor/EditorHarness.h"
#include "tests/support/TempFolder.h"

namespace zeph::test {
namespace {

// Runs the keyboard commands with a scripted answer to the confirmation dialog, then checks what a
// switch clears, keeps and stores. The tests work from type code 2013; command 32821 leads to
// 2016, while 32811 chooses 2013 again. StoredModel builds a new ProfileSettings for each call and
// gives 0 when no model is stored.
int StoredModel() {
  return ProfileSettings().ReadInt(kSettingsSection, kSettingsValue, 0);
}

// Walks the whole catalogue, so a mark left behind on the former model fails as surely as a
// missing one on the new model. Each model must also stay enabled, the current one included.
void CheckOnlyMarked(int typeCode) {
  for (const KeyboardModel& model : ModelCatalogue()) {
    SCOPED_TRACE(model.name);
    const Rule rule = UpdateRule(ToWxId(model.commandId));
    EXPECT_TRUE(rule.enabled);
    EXPECT_EQ(rule.checked, model.typeCode == typeCode);
  }
}

TEST_F(EditorTest, AnsweringNoToSelectKeyboardChangesNothing) {
  const int stored = StoredModel();
  // Layout position 3 and the index into Texts() are different numbers; keyNumber maps one to the
  // other, so the text and the click concern the same key.
  const std::size_t key = static_cast<std::size_t>(Template().Layout().keyNumber[3]);
  Template().SetKeyText(key, "kept");
  ClickPosition(3);
  wxTEST_DIALOG(RunCommand(ToWxId(32821)),
                Expect<CSelectKeyboard>(wxID_CANCEL, [](CSelectKeyboard& dialog) {
                  EXPECT_EQ(dialog.GetTitle(), "Select Keyboard");
                  EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetLabel(), "Yes");
                  EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetLabel(), "No");
                }));
  EXPECT_EQ(Template().TypeCode(), 2013);
  EXPECT_EQ(StoredModel(), stored);
  EXPECT_EQ(Template().Texts()[key], "kept");
  EXPECT_EQ(View().Editor().Fields().selectedPosition, 3);
  CheckOnlyMarked(2013);
}

TEST_F(EditorTest, SwitchGivesAnEmptyTemplateOfTheNewModelRememberedAtOnce) {
  TempFolder folder;
  wxTEST_DIALOG(RunCommand(wxID_SAVEAS), ExpectFile(folder / "shop.tpl"));
  // Text, selection and key mode are all moved off their initial values, since the resets checked
  // below would otherwise pass without any reset.
  Template().SetKeyText(static_cast<std::size_t>(Template().Layout().keyNumber[3]), "gone");
  ClickPosition(3);
  RunCommand(ToWxId(32784));  // Set ScanCode Mode
  Doc().Modify(true);

  wxTEST_DIALOG(RunCommand(ToWxId(32821)), Expect<CSelectKeyboard>(wxID_OK));

  EXPECT_EQ(Template().TypeCode(), 2016);
  EXPECT_EQ(StoredModel(), 2016);
  EXPECT_EQ(Caption(), "Template : MT0250 - Orvanta  Programmable Keyboard");
  CheckOnlyMarked(2016);
  for (const std::string& text : Template().Texts())
    EXPECT_EQ(text, "");
  const ViewFields& fields = View().Editor().Fields();
  EXPECT_EQ(fields.selectedPosition, 0);
  EXPECT_EQ(fields.caretIndex, 0);
  EXPECT_TRUE(std::all_of(fields.asciiMode.begin(), fields.asciiMode.end(),
                          [](bool ascii) { return ascii; }));
  // The file and the modified flag are the document's, not the model's.
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(Doc().GetFilename(), folder / "shop.tpl");
}

TEST_F(EditorTest, ChoosingTheSelectedModelAgainClearsTheTemplate) {
  const std::size_t key = static_cast<std::size_t>(Template().Layout().keyNumber[3]);
  Template().SetKeyText(key, "gone");
  ClickPosition(3);
  wxTEST_DIALOG(RunCommand(ToWxId(32811)), Expect<CSelectKeyboard>(wxID_OK));
  // The type code is 2013 before and after, so only the emptied text and the selection back at 0
  // show that the command did its work.
  EXPECT_EQ(Template().TypeCode(), 2013);
  EXPECT_EQ(Template().Texts()[key], "");
  EXPECT_EQ(View().Editor().Fields().selectedPosition, 0);
  EXPECT_EQ(Caption(), "Template : PX0480 - Orvanta  Programmable Keyboard");
}

}  // namespace
}  // namespace zeph::test
