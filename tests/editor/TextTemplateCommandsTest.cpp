// Export, import and the model's default text template from the Template menu.
#include <cstdio>
#include <filesystem>

#include "editor/shell/CTextFileNamePath.h"
#include "tests/editor/EditorHarness.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "texttemplates/TextTemplate.h"

namespace zeph::test {
namespace {

std::size_t KeyAt(int position) {
  return static_cast<std::size_t>(
      Template().Layout().keyNumber[static_cast<std::size_t>(position)]);
}

// The dialog is CTextFileNamePath with its title and button for the command.
ExpectFile::Look TextFileDialog(const char* button) {
  return [button](wxFileDialog& dialog) {
    auto* textDialog = dynamic_cast<CTextFileNamePath*>(&dialog);
    ASSERT_NE(textDialog, nullptr);
    EXPECT_EQ(dialog.GetMessage(), "Text File Template Import/Export");  // its title
    EXPECT_EQ(dialog.GetWildcard().utf8_string(), "Text file template(*.txt)|*.txt");
    EXPECT_EQ(textDialog->AcceptLabel(), button);
  };
}

TEST_F(EditorTest, ExportWritesTheTextTemplateAndRetitles) {
  TempFolder folder;
  LoadKeyText(KeyAt(2), "a,b\\c");
  wxTEST_DIALOG(RunCommand(ToWxId(shellcmd::kExportTextData)),
                ExpectFile(folder / "keys.txt", wxID_OK, TextFileDialog("Export")));
  EXPECT_EQ(folder.Read("keys.txt"), FormatTextTemplate(Template().Layout(), Template().Texts()));
  EXPECT_EQ(Caption(), "keys.txt : PX0480 - Orvanta  Programmable Keyboard");
  EXPECT_FALSE(Doc().IsModified());
}

TEST_F(EditorTest, ImportReadsTheFileAndCancelOnlyRetitles) {
  TempFolder folder;
  LoadKeyText(KeyAt(2), "before");
  wxTEST_DIALOG(RunCommand(ToWxId(shellcmd::kImportTextData)),
                ExpectFile(wxString(), wxID_CANCEL, TextFileDialog("Import")));
  EXPECT_EQ(Caption(), " : PX0480 - Orvanta  Programmable Keyboard");
  EXPECT_EQ(Template().Texts()[KeyAt(2)], "before");
  EXPECT_FALSE(Doc().IsModified());

  KeyTexts texts = Template().Texts();
  texts[KeyAt(2)] = "imported";
  folder.Write("keys.txt", FormatTextTemplate(Template().Layout(), texts));
  ClickPosition(5);
  wxTEST_DIALOG(RunCommand(ToWxId(shellcmd::kImportTextData)), ExpectFile(folder / "keys.txt"));
  EXPECT_EQ(Template().Texts()[KeyAt(2)], "imported");
  EXPECT_TRUE(Messages().empty());
  // The views started over; the import replaced keys, so closing asks, and
  // it is one step back.
  EXPECT_EQ(View().Editor().Fields().selectedPosition, 0);
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(Caption(), "keys.txt : PX0480 - Orvanta  Programmable Keyboard");
  ASSERT_EQ(Template().UndoKind(), EditKind::ImportTextData);

  // The save question names the template by this title.
  wxString question;
  wxTEST_DIALOG(RunCommand(wxID_NEW), ExpectQuestion(wxID_CANCEL, &question));
  EXPECT_EQ(question, "Save changes to keys.txt : PX0480?");
}

TEST_F(EditorTest, LoadDefaultReadsTheModelsFileFromTheStartUpFolder) {
  // No installed defaults get in the way.
  TempFolder noData;
  ScopedEnvironment xdg("XDG_DATA_DIRS", noData.Path().string());
  // The tests run in the editor's start-up folder.
  const std::string path = DefaultTextTemplatePath(Template().WorkDir(), 2013);
  ASSERT_EQ(path, wxGetCwd().utf8_string() + "/PX0480.txt");
  KeyTexts texts = Template().Texts();
  texts[KeyAt(2)] = "default";
  {
    RecordingSink ignored;
    ASSERT_TRUE(ExportTextTemplate(path, Template().Layout(), texts, ignored));
  }
  RunCommand(ToWxId(shellcmd::kLoadDefault));
  EXPECT_EQ(Template().Texts()[KeyAt(2)], "default");
  EXPECT_EQ(Caption(), "Untitled - Orvanta  Programmable Keyboard");
  EXPECT_TRUE(Doc().IsModified());
  RunCommand(wxID_UNDO);
  EXPECT_EQ(Template().Texts()[KeyAt(2)], "");
  EXPECT_FALSE(Doc().IsModified());

  std::remove(path.c_str());
  RunCommand(ToWxId(shellcmd::kLoadDefault));
  EXPECT_EQ(Messages(), std::vector<std::string>{NotInDirectoryMessage(path, ENOENT)});
}

// A menu-started editor starts in the user's home: the model's file comes from
// the first data folder that holds it.
TEST_F(EditorTest, LoadDefaultFallsBackToTheDataFolders) {
  TempFolder empty;
  TempFolder data;
  ScopedEnvironment xdg("XDG_DATA_DIRS", "share:" + empty.Path().string() + ":" + (data / ""));
  const std::string inStartFolder = DefaultTextTemplatePath(Template().WorkDir(), 2013);
  ASSERT_FALSE(std::filesystem::exists(inStartFolder));
  std::filesystem::create_directories(data.Path() / "zeph" / "texttemplates");
  KeyTexts texts = Template().Texts();
  texts[KeyAt(2)] = "installed";
  {
    RecordingSink ignored;
    ASSERT_TRUE(ExportTextTemplate(data / "zeph/texttemplates/PX0480.txt", Template().Layout(),
                                   texts, ignored));
  }
  RunCommand(ToWxId(shellcmd::kLoadDefault));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Template().Texts()[KeyAt(2)], "installed");
  EXPECT_TRUE(Doc().IsModified());

  // The start-up folder's own file still comes first.
  texts[KeyAt(2)] = "own";
  {
    RecordingSink ignored;
    ASSERT_TRUE(ExportTextTemplate(inStartFolder, Template().Layout(), texts, ignored));
  }
  RunCommand(ToWxId(shellcmd::kLoadDefault));
  std::remove(inStartFolder.c_str());
  EXPECT_EQ(Template().Texts()[KeyAt(2)], "own");
}

}  // namespace
}  // namespace zeph::test
