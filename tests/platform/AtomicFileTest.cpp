/*
 * Checks writing and reading whole files through functions that return 0 or an errno value.
 * ReplaceFile puts new content under a name whether or not it exists, and CreateNewFile refuses a
 * name that is taken. The Check functions predict the result of either one without writing, so the
 * tests ask them first and then do the write. Each test works in its own TempFolder and looks at
 * content, access rights and leftover entries afterwards. The cases about other users need root,
 * to plant entries or to switch to the user nobody.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/AtomicFile.h"
#include "support/AsNobody.h"
#include "support/TempFolder.h"

namespace zeph {
namespace {

using test::TempFolder;

// Counts the direct entries only; the iterator leaves out "." and "..", so a forgotten temporary
// file raises the count by one.
int EntryCount(const TempFolder& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    ++count;
  }
  return count;
}

TEST(ReplaceFile, WritesANewFileAndReplacesAnOldOneWhole) {
  TempFolder folder;
  // The length is given because the first byte is zero; built from the literal alone, the string
  // would be empty.
  ASSERT_EQ(ReplaceFile(folder / "t.bin", std::string("\x00\x01\xFF", 3)), 0);
  EXPECT_EQ(folder.Read("t.bin"), std::string("\x00\x01\xFF", 3));
  // One byte over three: a write into the old file without cutting it would leave two old bytes at
  // the end.
  ASSERT_EQ(ReplaceFile(folder / "t.bin", "x"), 0);
  EXPECT_EQ(folder.Read("t.bin"), "x");
  EXPECT_EQ(EntryCount(folder), 1) << "no temporary file stays behind";
}

TEST(ReplaceFile, KeepsTheAccessRightsOfTheOldFile) {
  TempFolder folder;
  folder.Write("t.bin", "old");
  // 0640 differs from the 0644 a new file commonly gets under a umask of 022, so finding it again
  // shows that the rights were carried over.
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

// Process ids come round again, so a later process can meet a temporary name that an earlier one
// left. The save has to get past it rather than fail because the name exists.
TEST(ReplaceFile, ALeftoverTemporaryFileDoesNotBlockTheSave) {
  TempFolder folder;
  const std::string target = folder / "t.bin";
  // What a crashed run of this very process would have left.
  folder.Write("t.bin.tmp" + std::to_string(::getpid()), "stale");
  ASSERT_EQ(ReplaceFile(target, "fresh"), 0);
  EXPECT_EQ(folder.Read("t.bin"), "fresh");
}

TEST(ReplaceFile, NeverKeepsSetUserOrGroupIds) {
  TempFolder folder;
  folder.Write("t.bin", "old");
  // 06755 is set-user-ID (04000) and set-group-ID (02000) on top of 0755. The new content must not
  // inherit the right to run as the file's owner, while the ordinary bits stay. The mask 07777
  // below keeps the special bits in view.
  ASSERT_EQ(::chmod((folder / "t.bin").c_str(), 06755), 0);
  ASSERT_EQ(ReplaceFile(folder / "t.bin", "new"), 0);
  struct stat info {};
  ASSERT_EQ(::stat((folder / "t.bin").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755u);
}

TEST(ReplaceFile, WritesThroughTheUsersOwnLinksAndToStreams) {
  TempFolder folder;
  folder.Write("target.bin", "old");
  std::filesystem::create_directory(folder.Path() / "sub");
  std::filesystem::create_symlink("../target.bin", folder.Path() / "sub" / "link");
  std::filesystem::create_directory_symlink("sub", folder.Path() / "dirlink");
  // The path resolves in two steps: dirlink leads to sub, and the link in there leads to
  // ../target.bin, counted from sub. The file it ends at gets the new content, and the link itself
  // must not be replaced by a file.
  ASSERT_EQ(ReplaceFile(folder / "dirlink/link", "new"), 0);
  EXPECT_EQ(folder.Read("target.bin"), "new");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "sub" / "link")) << "the link stays";
  // A device has to be written in place, since putting a new file under its name would remove the
  // device.
  EXPECT_EQ(ReplaceFile("/dev/null", "x"), 0);
  EXPECT_EQ(ReplaceFile(folder / "sub/../fresh.bin", "f"), 0);
  EXPECT_EQ(folder.Read("fresh.bin"), "f");
}

// What another user can lay in a folder everybody writes (as /tmp) for a run
// as root: nothing outside that folder changes, and nothing waits.
TEST(ReplaceFile, RefusesWhatAnotherUserPlantedInASharedFolder) {
  if (!test::RunningAsRoot())
    GTEST_SKIP() << "planting as another user needs root";
  TempFolder folder;
  const std::filesystem::path shared = folder.Path() / "shared";
  std::filesystem::create_directory(shared);
  // Everyone may write and the sticky bit is set, the usual rights of /tmp.
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  folder.Write("victim", "root's own");
  // The set-user-ID bit makes the victim sensitive to more than a changed content: a change of its
  // rights would show in the loop below.
  ASSERT_EQ(::chmod((folder / "victim").c_str(), 04755), 0);
  // lchown changes the owner of a link itself. chown would follow the link and give the victim
  // away.
  const auto plantedBy = [](const std::filesystem::path& entry, unsigned owner) {
    ASSERT_EQ(::lchown(entry.c_str(), owner, owner), 0);
  };

  struct Case {
    const char* name;
    int expected;
  };
  std::filesystem::create_symlink(folder / "victim", shared / "link");
  plantedBy(shared / "link", test::kNobody);
  std::filesystem::create_directory_symlink(folder.Path(), shared / "dirlink");
  plantedBy(shared / "dirlink", test::kNobody);
  ASSERT_EQ(::mkfifo((shared / "fifo").c_str(), 0666), 0);
  plantedBy(shared / "fifo", test::kNobody);
  // This entry isn't handed to nobody, because a hard link shares its inode with the victim and a
  // new owner would apply to both names.
  std::filesystem::create_hard_link(folder / "victim", shared / "hardlink");
  const Case cases[] = {
      {"link", EACCES},            // the link is followed nowhere
      {"dirlink/victim", EACCES},  // nor a linked folder on the way
      {"fifo", EACCES},            // never waited on, never written
      {"hardlink", 0},             // a new file takes the name; the other name keeps its file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The check comes before the write, so it judges the planted entry and not the result of the
    // replacement.
    EXPECT_EQ(CheckReplaceFile((shared / c.name).string()), c.expected);
    EXPECT_EQ(ReplaceFile((shared / c.name).string(), "planted"), c.expected);
    EXPECT_EQ(folder.Read("victim"), "root's own");
    struct stat victim {};
    ASSERT_EQ(::stat((folder / "victim").c_str(), &victim), 0);
    EXPECT_EQ(victim.st_mode & 07777, 04755u);
  }
  // The hard link's name now holds a new file. It took the rights of the old one, 04755, without
  // the set-user-ID bit, which leaves 0755.
  struct stat replaced {};
  ASSERT_EQ(::stat((shared / "hardlink").c_str(), &replaced), 0);
  EXPECT_EQ(replaced.st_mode & 07777, 0755u);

  // A link whose owner owns the folder is that user's own business, as in
  // their home folder.
  const std::filesystem::path home = folder.Path() / "home";
  std::filesystem::create_directory(home);
  // Folder and link now have the same owner, unlike in the shared folder, where root owns the
  // folder and nobody the link. That is what lets root's write follow the link, here to a file
  // that doesn't exist yet.
  plantedBy(home, test::kNobody);
  std::filesystem::create_symlink("own.bin", home / "link");
  plantedBy(home / "link", test::kNobody);
  EXPECT_EQ(ReplaceFile((home / "link").string(), "x"), 0);
  EXPECT_EQ(folder.Read("home/own.bin"), "x");
}

TEST(CreateNewFile, WritesANewFileAndNeverTakesTheNameOfAnything) {
  TempFolder folder;
  ASSERT_EQ(CreateNewFile(folder / "new.bin", std::string("\x00\xFF", 2)), 0);
  EXPECT_EQ(folder.Read("new.bin"), std::string("\x00\xFF", 2));
  folder.Write("old.bin", "old");
  std::filesystem::create_directory(folder.Path() / "taken");
  std::filesystem::create_symlink("old.bin", folder.Path() / "link");
  std::filesystem::create_symlink("nowhere.bin", folder.Path() / "dangling");
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  // The link that leads nowhere is left out, as it isn't refused. The FIFO must be refused without
  // being opened for writing, which would wait for a reader.
  for (const char* name : {"new.bin", "old.bin", "taken", "link", "fifo"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CheckCreateNewFile(folder / name), EEXIST);
    EXPECT_EQ(CreateNewFile(folder / name, "x"), EEXIST);
  }
  EXPECT_EQ(folder.Read("old.bin"), "old");
  EXPECT_EQ(folder.Read("new.bin"), std::string("\x00\xFF", 2));
  // The six are new.bin, old.bin, taken, link, dangling and fifo.
  EXPECT_EQ(EntryCount(folder), 6) << "no temporary file stays behind";
  // The user's own link is followed as ReplaceFile follows it, to a new file.
  EXPECT_EQ(CreateNewFile(folder / "dangling", "x"), 0);
  EXPECT_EQ(folder.Read("nowhere.bin"), "x");
}

// The result of fn, which looks at or writes into folder, as the user nobody
// gets it where the tests run as root; as this user elsewhere.
template <typename Fn>
int AsAnotherUser(Fn fn) {
  // Root passes the permission checks these tests are about, so only root has to change user;
  // anyone else can call fn directly.
  if (!test::RunningAsRoot())
    return fn();
  // Giving up root can't be undone in a process, so a child does it and the test program keeps its
  // rights.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first, because after setuid the process may no longer change it. _exit then
    // ends the child without running the parent's exit handlers or flushing its copied output
    // buffers. The result travels as the exit status, which holds 0 to 255: errno values such as
    // EACCES fit, and 255 reports that the user could not be changed.
    const bool dropped = ::setgid(test::kNobody) == 0 && ::setuid(test::kNobody) == 0;
    ::_exit(dropped ? fn() : 255);
  }
  int status = 0;
  // -1 can't be an exit status, so a failed fork, a failed wait or a crashed child can't pass for
  // an answer of fn.
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

// What the checks answer is what the write then does, without writing.
TEST(CheckReplaceFile, AnswersAsTheWriteWouldEnd) {
  TempFolder folder;
  folder.Write("old.bin", "old");
  std::filesystem::create_directory(folder.Path() / "taken");
  folder.Write("taken/inside.bin", "kept");
  struct Case {
    const char* name;
    int replace;  // CheckReplaceFile and ReplaceFile
    int create;   // CheckCreateNewFile and CreateNewFile
  };
  const Case cases[] = {
      {"fresh.bin", 0, 0},
      {"old.bin", 0, EEXIST},
      {"taken", EISDIR, EEXIST},
      {"missing/fresh.bin", ENOENT, ENOENT},
      {"old.bin/fresh.bin", ENOTDIR, ENOTDIR},
  };
  // All checks run before the first write, so a check that created or changed something would be
  // noticed here.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckReplaceFile(folder / c.name), c.replace);
    EXPECT_EQ(CheckCreateNewFile(folder / c.name), c.create);
    EXPECT_EQ(folder.Read("old.bin"), "old") << "a check writes nothing";
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "fresh.bin"));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CreateNewFile(folder / c.name, "new"), c.create);
    // Both writes must start from the same state: without this, ReplaceFile would meet the file
    // that CreateNewFile has just made.
    std::filesystem::remove(folder.Path() / "fresh.bin");
    EXPECT_EQ(ReplaceFile(folder / c.name, "new"), c.replace);
    std::filesystem::remove(folder.Path() / "fresh.bin");
  }
  EXPECT_EQ(folder.Read("taken/inside.bin"), "kept");

  // This check takes the folder and no file name.
  EXPECT_EQ(CheckNewFileIn(folder / "taken"), 0);
  EXPECT_EQ(CheckNewFileIn(folder / "old.bin"), ENOTDIR);
  EXPECT_EQ(CheckNewFileIn(folder / "missing"), ENOENT);

  // A folder another user may not write: the check says so as the write does.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  // 0555 allows entering and listing but not writing. The outer folder was opened with 0755 so
  // that nobody can get this far, which makes the missing write right the cause of EACCES.
  ASSERT_EQ(::chmod((folder / "taken").c_str(), 0555), 0);
  const std::string inside = folder / "taken/fresh.bin";
  const std::string taken = folder / "taken";
  EXPECT_EQ(AsAnotherUser([&] { return CheckReplaceFile(inside); }), EACCES);
  EXPECT_EQ(AsAnotherUser([&] { return CheckCreateNewFile(inside); }), EACCES);
  EXPECT_EQ(AsAnotherUser([&] { return CheckNewFileIn(taken); }), EACCES);
  EXPECT_EQ(AsAnotherUser([&] { return ReplaceFile(inside, "x"); }), EACCES);
  EXPECT_EQ(AsAnotherUser([&] { return CreateNewFile(inside, "x"); }), EACCES);
  EXPECT_FALSE(std::filesystem::exists(inside));
}

TEST(ReadWholeFile, ReadsEveryByteOrReportsTheError) {
  TempFolder folder;
  // A zero byte, a carriage return with line feed and 0xFF: reading that stops at zero or converts
  // line ends would change the result.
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
