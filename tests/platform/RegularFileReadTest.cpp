/*
 * Checks the bounded readers of regular files, which return 0 or an errno value and fill a string.
 * ReadRegularFile wants the whole file within the bound and otherwise fails with EFBIG, while
 * ReadRegularFileStart returns at most the first bytes up to the bound.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/RegularFileRead.h"
#include "support/TempFolder.h"

namespace zeph {
namespace {

using test::TempFolder;

// What a name in a shared folder may stand for instead of a regular file.
struct NotAFile {
  const char* what;
  // Creates the entry under a path that is still free.
  std::function<void(const std::string& path)> make;
  int error;
};

const NotAFile kNotFiles[] = {
    {"FIFO without a writer",
     [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, EINVAL},
    {"link to an endless device",
     [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }, EINVAL},
    {"link to an empty device",
     [](const std::string& path) { std::filesystem::create_symlink("/dev/null", path); }, EINVAL},
    {"folder", [](const std::string& path) { std::filesystem::create_directory(path); }, EISDIR},
};

// Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends, so a
// careless read would hang here.
TEST(RegularFileRead, RefusesAnythingButARegularFileWithoutWaiting) {
  for (const NotAFile& c : kNotFiles) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    c.make(folder / "f");
    // Old content is put in first to show that a failure empties the string.
    std::string data = "old";
    EXPECT_EQ(ReadRegularFileStart(folder / "f", 512, data), c.error);
    EXPECT_EQ(data, "");
    data = "old";
    EXPECT_EQ(ReadRegularFile(folder / "f", 512, data), c.error);
    EXPECT_EQ(data, "");
    // The text is checked for EINVAL only, as a folder has an error code of its own.
    if (c.error == EINVAL) {
      EXPECT_EQ(RegularFileReadErrorText(c.error), "Not a regular file");
    }
  }
  TempFolder folder;
  std::string data;
  EXPECT_EQ(ReadRegularFile(folder / "missing", 512, data), ENOENT);
  EXPECT_EQ(ReadRegularFileStart(folder / "missing", 512, data), ENOENT);
}

TEST(RegularFileRead, ReadsNoMoreThanTheBound) {
  TempFolder folder;
  const std::string bytes = std::string("\0\x01\xFF\n", 4) + std::string(20000, 'x');
  folder.Write("f", bytes);
  std::filesystem::create_symlink("f", folder.Path() / "link");
  std::string data;

  // The file has 4 + 20000 = 20004 bytes. A bound of exactly that is enough, and 20003 is too
  // small.
  ASSERT_EQ(ReadRegularFile(folder / "link", bytes.size(), data), 0) << "a link to a file is read";
  EXPECT_EQ(data, bytes);
  EXPECT_EQ(ReadRegularFile(folder / "f", bytes.size() - 1, data), EFBIG);
  EXPECT_EQ(data, "");

  ASSERT_EQ(ReadRegularFileStart(folder / "f", 10000, data), 0);
  EXPECT_EQ(data, bytes.substr(0, 10000));
  ASSERT_EQ(ReadRegularFileStart(folder / "f", bytes.size() + 5, data), 0);
  EXPECT_EQ(data, bytes);

  folder.Write("empty", "");
  // A bound of 0 still admits an empty file.
  ASSERT_EQ(ReadRegularFile(folder / "empty", 0, data), 0);
  EXPECT_EQ(data, "");
}

// The system states a size of 0 for this file, yet it holds more.
TEST(RegularFileRead, ABoundHoldsWhateverSizeTheSystemStates) {
  std::string data;
  EXPECT_EQ(ReadRegularFile("/proc/self/maps", 1, data), EFBIG);
  ASSERT_EQ(ReadRegularFileStart("/proc/self/maps", 1, data), 0);
  EXPECT_EQ(data.size(), 1u);
}

}  // namespace
}  // namespace zeph
