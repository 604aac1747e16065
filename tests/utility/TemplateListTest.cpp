#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"
#include "utility/TemplateList.h"

namespace zeph {
namespace {

using namespace std::string_literals;

TEST(TemplateList, FirstLineNamesTheTemplateFile) {
  struct Case {
    std::string bytes;
    std::string name;
  };
  const Case cases[] = {
      {"Name=shop1.dat\r\n", "SHOP1.DAT"},
      {"Name=shop1.dat", "SHOP1.DAT"},                      // no line feed: the end ends it
      {"Name=a.dat\nName=b.dat\n", "A.DAT"},                // only the first line
      {"xxxxxC:\\Tpl\\Mixed.Dat\n", "C:\\TPL\\MIXED.DAT"},  // the prefix is not looked at
      {"Na\tme=s\x01h\x7F"
       "o\xFFp\x80.dat\r\n",
       "SHOP.DAT"},                             // control and high bytes dropped
      {"\t\t\t\t\t\tName=x\n", "X"},            // dropped bytes are not among the five
      {"Name= my file.dat\n", " MY FILE.DAT"},  // spaces are kept
      {"Name=shop1.dat \r\n", "SHOP1.DAT"},     // but not trailing ones
      {"Name=a b  \t \n", "A B"},               // nor those a dropped byte parted
      {"Name=   \r\n", ""},                     // blanks alone name nothing
      {"Name=~[]{}@z\n", "~[]{}@Z"},            // only ASCII letters change
      {"Name=\n", ""},                          // five characters
      {"Nam\n", ""},                            // fewer
      {"", ""},                                 // empty file
      {"\nName=shop1.dat\n", ""},               // the first line is empty
      {"Name=\0x.dat\n"s, "X.DAT"},             // a NUL is just dropped
  };
  for (const Case& c : cases)
    EXPECT_EQ(TemplateFileNameFrom(c.bytes), c.name) << c.bytes;
}

TEST(TemplateList, ReadsTheFileUpToTheFirstLineFeed) {
  test::TempFolder folder;
  folder.Write("Template.txt", "Name=shop1.dat\r\n" + std::string(100000, 'x'));
  std::string name = "unchanged";
  ASSERT_TRUE(ReadTemplateFileName(folder / "Template.txt", name));
  EXPECT_EQ(name, "SHOP1.DAT");

  folder.Write("empty.txt", "");
  ASSERT_TRUE(ReadTemplateFileName(folder / "empty.txt", name));
  EXPECT_EQ(name, "");
}

// The list's name is matched ignoring case, as the template file's is.
TEST(TemplateList, IsFoundWhateverTheCaseOfItsName) {
  for (const char* stored : {"template.txt", "TEMPLATE.TXT", "TeMpLaTe.TxT"}) {
    test::TempFolder folder;
    folder.Write(stored, "Name=shop1.dat\r\n");
    std::string name;
    EXPECT_TRUE(ReadTemplateFileName(folder / "Template.txt", name)) << stored;
    EXPECT_EQ(name, "SHOP1.DAT") << stored;
  }
  // Two files that differ only in case: neither is taken.
  test::TempFolder folder;
  folder.Write("template.txt", "Name=a.dat\n");
  folder.Write("TEMPLATE.TXT", "Name=b.dat\n");
  std::string name = "unchanged";
  EXPECT_FALSE(ReadTemplateFileName(folder / "Template.txt", name));
  EXPECT_EQ(name, "unchanged");
}

TEST(TemplateList, MissingFileOrFolderIsNotFound) {
  test::TempFolder folder;
  std::string name = "unchanged";
  EXPECT_FALSE(ReadTemplateFileName(folder / "Template.txt", name));
  std::filesystem::create_directory(folder.Path() / "Template.txt");
  EXPECT_FALSE(ReadTemplateFileName(folder / "Template.txt", name));
  EXPECT_EQ(name, "unchanged");
}

// Whoever may write the folder may put an endless stream or a FIFO there: it
// is not read at all, as a list that cannot be opened.
TEST(TemplateList, AnythingButARegularFileIsNotFound) {
  test::TempFolder folder;
  std::string name = "unchanged";
  std::filesystem::create_symlink("/dev/zero", folder.Path() / "Template.txt");
  EXPECT_FALSE(ReadTemplateFileName(folder / "Template.txt", name));
  std::filesystem::remove(folder.Path() / "Template.txt");
  ASSERT_EQ(::mkfifo((folder / "Template.txt").c_str(), 0600), 0);
  EXPECT_FALSE(ReadTemplateFileName(folder / "Template.txt", name));
  EXPECT_EQ(name, "unchanged");
}

// A file name takes a few hundred bytes at most; a longer first line names
// no file, even with a line feed far behind it.
TEST(TemplateList, AFirstLineLongerThanANameCanBeNamesNoFile) {
  test::TempFolder folder;
  const std::string longest(kMaxTemplateListLine - 6, 'a');
  std::string name;
  folder.Write("Template.txt", "Name=" + longest + "\r\nName=b.dat\n");
  ASSERT_TRUE(ReadTemplateFileName(folder / "Template.txt", name));
  EXPECT_EQ(name, std::string(longest.size(), 'A'));

  for (const std::string& rest : {std::string("a\r\nName=b.dat\n"), std::string(1 << 20, 'a')}) {
    folder.Write("Template.txt", "Name=" + longest + rest);
    ASSERT_TRUE(ReadTemplateFileName(folder / "Template.txt", name));
    EXPECT_EQ(name.size(), 0u);
  }
}

}  // namespace
}  // namespace zeph
