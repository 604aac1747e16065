// "&Save" from the Template menu writes the template file every time: also
// after an import or the default text template, which change the keys
// without marking the template modified, and also for a file that is longer
// than a template.
#include <cstdio>
#include <string>

#include "tests/editor/EditorHarness.h"
#include "tests/support/TempFolder.h"
#include "texttemplates/TextTemplate.h"

namespace zeph::test {
namespace {

std::size_t KeyAt(int position) {
  return static_cast<std::size_t>(
      Template().Layout().keyNumber[static_cast<std::size_t>(position)]);
}

// The template file the core saves for these key texts.
std::string SavedImage(const KeyTexts& texts, const TempFolder& folder) {
  TemplateDocument expected(2013, "");
  expected.ResetTemplate();
  expected.Texts() = texts;
  RecordingSink ignored;
  expected.Save(folder / "expected.tpl", ignored);
  return folder.Read("expected.tpl");
}

// A template file of 4096 bytes: a saved template with 2048 bytes after it.
void WriteLongTemplate(const TempFolder& folder, const KeyTexts& texts) {
  folder.Write("shop.tpl", SavedImage(texts, folder) + std::string(2048, '\x5a'));
}

struct UnflaggedChange {
  const char* name;
  // Prepares the keys the command brings in.
  std::function<void(const TempFolder&, const KeyTexts&)> prepare;
  // The command chosen from the Template menu by its mnemonic.
  std::function<void(const TempFolder&)> choose;
};

TEST_F(EditorTest, SaveFromTheMenuWritesKeysThatChangedWithoutTheModifiedFlag) {
  const std::vector<UnflaggedChange> changes = {
      {"Import Text Data",
       [](const TempFolder& folder, const KeyTexts& texts) {
         folder.Write("keys.txt", FormatTextTemplate(Template().Layout(), texts));
       },
       [](const TempFolder& folder) {
         wxTEST_DIALOG(PressKeys({"alt+t", "i"}), ExpectFile(folder / "keys.txt"));
       }},
      {"Load Default",
       [](const TempFolder& /*folder*/, const KeyTexts& texts) {
         RecordingSink ignored;
         ASSERT_TRUE(ExportTextTemplate(DefaultTextTemplatePath(Template().WorkDir(), 2013),
                                        Template().Layout(), texts, ignored));
       },
       [](const TempFolder& /*folder*/) {
         PressKeys({"alt+t", "d"});
       }},
  };
  for (const UnflaggedChange& change : changes) {
    SCOPED_TRACE(change.name);
    TempFolder folder;
    KeyTexts onDisk{};
    onDisk[KeyAt(3)] = "old";
    WriteLongTemplate(folder, onDisk);
    ASSERT_NE(wxGetApp().DocManager().CreateDocument(folder / "shop.tpl", wxDOC_SILENT), nullptr);
    ASSERT_EQ(Template().Texts()[KeyAt(3)], "old");

    KeyTexts brought = onDisk;
    brought[KeyAt(3)] = "";
    brought[KeyAt(5)] = "new keys";
    change.prepare(folder, brought);
    change.choose(folder);
    ASSERT_EQ(Template().Texts()[KeyAt(5)], "new keys");

    PressKeys({"alt+t", "s"});
    const std::string saved = folder.Read("shop.tpl");
    EXPECT_EQ(saved.size(), 2048u);
    EXPECT_TRUE(saved == SavedImage(brought, folder)) << "the file does not hold the new keys";
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Caption(), "shop.tpl - Orvanta  Programmable Keyboard");
    EXPECT_FALSE(Doc().IsModified());
  }
  std::remove(DefaultTextTemplatePath(Template().WorkDir(), 2013).c_str());
}

TEST_F(EditorTest, SaveFromTheMenuWritesALongFileAsATemplateOfItsOwnSize) {
  TempFolder folder;
  KeyTexts onDisk{};
  onDisk[KeyAt(3)] = "old";
  WriteLongTemplate(folder, onDisk);
  ASSERT_NE(wxGetApp().DocManager().CreateDocument(folder / "shop.tpl", wxDOC_SILENT), nullptr);

  PressKeys({"alt+t", "s"});
  EXPECT_TRUE(folder.Read("shop.tpl") == SavedImage(onDisk, folder))
      << "the file is not the template of 2048 bytes";
}

}  // namespace
}  // namespace zeph::test
