#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/AtomicFile.h"
#include "support/TempFolder.h"

namespace zeph {
namespace {

using test::TempFolder;

int EntryCount(const TempFolder& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    ++count;
  }
  return count;
}

TEST(ReplaceFile, WritesANewFileAndReplacesAnOldOneWhole) {
  TempFolder folder;
  ASSERT_EQ(ReplaceFile(folder / "t.bin", std::string("\x00\x01\xFF", 3)), 0);
  EXPECT_EQ(folder.Read("t.bin"), std::string("\x00\x01\xFF", 3));
  ASSERT_EQ(ReplaceFile(folder / "t.bin", "x"), 0);
  EXPECT_EQ(folder.Read("t.bin"), "x");
  EXPECT_EQ(EntryCount(folder), 1) << "no temporary file stays behind";
}

TEST(ReplaceFile, KeepsTheAccessRightsOfTheOldFile) {
  TempFolder folder;
  folder.Write("t.bin", "old");
  ASSERT_EQ(::chmod((folder / "t.bin").c_str(), 0640), 0);
  ASSERT_EQ(ReplaceFile(folder / "t.bin", "new"), 0);
  struct stat info {};
  ASSERT_EQ(::stat((folder / "t.bin").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(ReplaceFile, FailureReportsTheErrorAndKeepsTheOldFile) {
  TempFolder folder;
  EXPECT_EQ(ReplaceFile(folder / "no-such-folder/t.bin", "x"), ENOENT);
  std::filesystem::create_directory(folder.Path() / "taken");
  EXPECT_NE(ReplaceFile(folder / "taken", "x"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "taken"));
  EXPECT_EQ(EntryCount(folder), 1);
}

TEST(ReplaceFile, ALeftoverTemporaryFileDoesNotBlockTheSave) {
  TempFolder folder;
  const std::string target = folder / "t.bin";
  // What a crashed run of this very process would have left.
  folder.Write("t.bin.tmp" + std::to_string(::getpid()), "stale");
  ASSERT_EQ(ReplaceFile(target, "fresh"), 0);
  EXPECT_EQ(folder.Read("t.bin"), "fresh");
}

TEST(ReadWholeFile, ReadsEveryByteOrReportsTheError) {
  TempFolder folder;
  const std::string bytes("a\0\r\n\xFF", 5);
  folder.Write("f", bytes);
  std::string read;
  ASSERT_EQ(ReadWholeFile(folder / "f", read), 0);
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(ReadWholeFile(folder / "missing", read), ENOENT);
  EXPECT_NE(ReadWholeFile(folder.Path().string(), read), 0) << "a folder is no file";
}

}  // namespace
}  // namespace zeph
