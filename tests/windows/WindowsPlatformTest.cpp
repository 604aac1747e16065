// The system's services on Windows, on the real system's files.
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/ChildPrograms.h"
#include "platform/FolderAccess.h"
#include "platform/LoadedFunction.h"
#include "platform/OsVersion.h"
#include "platform/ProgramPath.h"
#include "platform/RegularFileRead.h"
#include "platform/SharedLockFile.h"
#include "platform/StandardStreams.h"
#include "support/TempFolder.h"

namespace zeph {
namespace {

using test::TempFolder;

// Counts the folder's direct entries, files and subfolders alike, without descending. The tests
// compare it with the number of entries they made themselves, so a leftover temporary or probe
// file shows as one too many.
int EntryCount(const TempFolder& folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    ++count;
  return count;
}

TEST(WindowsReplaceFile, ReplacesTheOldFileWholeAndLeavesNoTemporaryFile) {
  TempFolder folder;
  // 25 bytes are replaced by 3, so a write over the old file without cutting it would leave a tail
  // that the read below would show.
  folder.Write("t.bin", "a much longer old content");
  // The length is given because the data starts with a zero byte, where a plain literal would end.
  // Text mode would turn 0A into 0D 0A and take 1A for the end of the file when reading.
  ASSERT_EQ(ReplaceFile(folder / "t.bin", std::string("\x00\x0A\x1A", 3)), 0);
  EXPECT_EQ(folder.Read("t.bin"), std::string("\x00\x0A\x1A", 3)) << "bytes, not text";
  EXPECT_EQ(CheckReplaceFile(folder / "t.bin"), 0);
  ASSERT_EQ(ReplaceFile(folder / "new.bin", "x"), 0);
  EXPECT_EQ(folder.Read("new.bin"), "x");
  // Just t.bin and new.bin; a temporary file left by either replacement would make it three.
  EXPECT_EQ(EntryCount(folder), 2);
  // A device takes the data as a stream; there is no file to replace.
  EXPECT_EQ(ReplaceFile("NUL", "x"), 0);
}

TEST(WindowsReplaceFile, RefusesWhatItMayNotReplaceAndKeepsIt) {
  TempFolder folder;
  EXPECT_EQ(ReplaceFile(folder / "no-such-folder\\t.bin", "x"), ENOENT);
  EXPECT_EQ(CheckReplaceFile(folder / "no-such-folder\\t.bin"), ENOENT);
  std::filesystem::create_directory(folder.Path() / "taken");
  EXPECT_EQ(ReplaceFile(folder / "taken", "x"), EISDIR);
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "taken"));
  folder.Write("locked.bin", "old");
  const std::wstring locked = (folder.Path() / "locked.bin").wstring();
  // The attribute is cleared again before the test ends, since Windows does not let a read-only
  // file be deleted in the ordinary way.
  ASSERT_TRUE(::SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(CheckReplaceFile(folder / "locked.bin"), EACCES);
  EXPECT_EQ(ReplaceFile(folder / "locked.bin", "new"), EACCES);
  EXPECT_EQ(folder.Read("locked.bin"), "old");
  ::SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
  // The folder "taken" and locked.bin: the refused calls left nothing of their own.
  EXPECT_EQ(EntryCount(folder), 2);
}

TEST(WindowsReplaceFile, ANewFileNeverTakesAnotherOnesPlace) {
  TempFolder folder;
  // The check must not create the file itself, or the CreateNewFile that follows would answer
  // EEXIST.
  EXPECT_EQ(CheckCreateNewFile(folder / "backup.bin"), 0);
  ASSERT_EQ(CreateNewFile(folder / "backup.bin", "first"), 0);
  EXPECT_EQ(CheckCreateNewFile(folder / "backup.bin"), EEXIST);
  EXPECT_EQ(CreateNewFile(folder / "backup.bin", "second"), EEXIST);
  EXPECT_EQ(folder.Read("backup.bin"), "first");
  EXPECT_EQ(EntryCount(folder), 1);
}

TEST(WindowsFolders, AFolderIsCheckedForNewFiles) {
  TempFolder folder;
  folder.Write("file", "x");
  EXPECT_EQ(CheckNewFileIn(folder.Path().string()), 0);
  EXPECT_EQ(CheckNewFileIn(folder / "missing"), ENOENT);
  // An existing file in the folder's place is told apart from a missing folder: ENOTDIR here,
  // ENOENT above.
  EXPECT_EQ(CheckNewFileIn(folder / "file"), ENOTDIR);
  EXPECT_EQ(CheckFolderAccess(folder.Path().string()), FolderAccess::Usable);
  EXPECT_EQ(CheckFolderAccess(folder / "missing"), FolderAccess::Missing);
  EXPECT_EQ(CheckFolderAccess(folder / "file"), FolderAccess::NotFolder);
  EXPECT_EQ(EntryCount(folder), 1) << "the checks leave no file behind";
}

TEST(WindowsRegularFileRead, OnlyARegularFileWithinTheBoundIsRead) {
  TempFolder folder;
  folder.Write("t.bin", "12345");
  std::string data;
  // The bound is inclusive: five bytes pass with 5, while 4 gives EFBIG instead of a shortened
  // read. ReadRegularFileStart is the one that cuts, giving "12" for a bound of 2.
  EXPECT_EQ(ReadRegularFile(folder / "t.bin", 5, data), 0);
  EXPECT_EQ(data, "12345");
  EXPECT_EQ(ReadRegularFile(folder / "t.bin", 4, data), EFBIG);
  EXPECT_EQ(ReadRegularFileStart(folder / "t.bin", 2, data), 0);
  EXPECT_EQ(data, "12");
  EXPECT_EQ(ReadRegularFile(folder.Path().string(), 5, data), EISDIR);
  EXPECT_EQ(ReadRegularFile("NUL", 5, data), EINVAL) << "a device is not even opened";
  EXPECT_EQ(ReadRegularFile(folder / "missing", 5, data), ENOENT);
}

TEST(WindowsStandardStreams, TheSameFileUnderAnyNameButNeverADevice) {
  TempFolder folder;
  folder.Write("a.bin", "a");
  folder.Write("b.bin", "b");
  // The folder "sub" is never created; Windows removes "sub\.." from the path text before it looks
  // for the file.
  EXPECT_TRUE(IsSameFile(folder / "a.bin", folder / "sub\\..\\a.bin"));
  EXPECT_FALSE(IsSameFile(folder / "a.bin", folder / "b.bin"));
  // Even two identical names count as different when they name a device.
  EXPECT_FALSE(IsSameFile(std::string("NUL"), std::string("NUL")));
}

// Both holders live in this one process, so the lock has to keep two objects apart, not merely two
// processes.
TEST(WindowsSharedLockFile, ASecondHolderIsBusyUntilTheFirstLetsGo) {
  TempFolder folder;
  const std::string path = folder / "keyboard.lock";
  // The holder is given as the process number in decimal text, the form LockFileHolder returns.
  const std::string self = std::to_string(::GetCurrentProcessId());
  SharedLockFile first;
  ASSERT_EQ(first.Take(folder.Path().string(), path).outcome, LockFileAttempt::Outcome::Locked);
  EXPECT_TRUE(first.Held());
  EXPECT_EQ(LockFileHolder(path), self);

  SharedLockFile second;
  const LockFileAttempt busy = second.Take(folder.Path().string(), path);
  EXPECT_EQ(busy.outcome, LockFileAttempt::Outcome::Busy);
  EXPECT_EQ(busy.holder, self) << "the holder's number stays readable under the lock";
  EXPECT_FALSE(second.Held());

  first.Release();
  EXPECT_FALSE(first.Held());
  EXPECT_EQ(LockFileHolder(path), "") << "no number of a holder that let go";
  // The object that was refused is used again: a Busy answer does not stop a later Take from
  // succeeding.
  EXPECT_EQ(second.Take(folder.Path().string(), path).outcome, LockFileAttempt::Outcome::Locked);
}

TEST(WindowsSharedLockFile, AFolderIsNoLockFile) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path() / "taken");
  SharedLockFile lock;
  const LockFileAttempt attempt = lock.Take(folder.Path().string(), folder / "taken");
  EXPECT_EQ(attempt.outcome, LockFileAttempt::Outcome::CannotOpen);
  // The folder in the lock file's place gives EACCES here, where ReplaceFile gives EISDIR, and the
  // outcome is CannotOpen so that it is not mistaken for a busy lock.
  EXPECT_EQ(attempt.error, EACCES);
  EXPECT_FALSE(lock.Held());
}

// The system's command interpreter stands in for the programs run side by side.
std::string SystemProgram(const char* name) {
  wchar_t folder[MAX_PATH] = {};
  // The length returned leaves out the closing null, so it fits the wstring constructor. On
  // failure it is 0, and the result is then the bare program name.
  const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
  return (std::filesystem::path(std::wstring(folder, length)) / name).string();
}

TEST(WindowsChildPrograms, EachProgramGetsItsInputAndGivesItsOutputErrorLinesAndEnd) {
  const std::string cmd = SystemProgram("cmd.exe");
  // The first run writes to both streams and ends with 3, the second copies its input to its
  // output, and the third cannot be started at all.
  const std::vector<ChildRun> runs = {
      {{cmd, "/c", "echo out& echo first 1>&2& echo second 1>&2& exit 3"}, ""},
      {{cmd, "/c", "more"}, "typed in\r\n"},
      {{SystemProgram("zeph-no-such-program.exe")}, ""},
  };
  // Each line is copied into a string, because a string_view only points at text that something
  // else owns.
  std::vector<std::pair<std::size_t, std::string>> lines;
  const std::vector<ChildResult> results = RunSideBySide(
      runs, [&](std::size_t child, std::string_view line) { lines.emplace_back(child, line); },
      [] { return false; });
  // There is one result per run, in the order of the runs, even for the program that never
  // started. The assertion guards the indexing below.
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].startError, 0);
  EXPECT_EQ(results[0].exitCode, 3);
  EXPECT_EQ(results[0].output, "out\r\n");
  // The space after each word is real output: cmd's echo prints everything before the redirection,
  // including the blank in front of "1>&2".
  const std::vector<std::pair<std::size_t, std::string>> expected = {{0, "first "}, {0, "second "}};
  EXPECT_EQ(lines, expected) << "lines without their line ends, standard output apart";
  EXPECT_EQ(results[1].exitCode, 0);
  // A search rather than an exact comparison, which leaves room for line ends that "more" adds
  // itself.
  EXPECT_NE(results[1].output.find("typed in"), std::string::npos) << results[1].output;
  // A program that cannot start is reported in its own startError and does not keep the other two
  // from running.
  EXPECT_EQ(results[2].startError, ENOENT);
}

TEST(WindowsSystem, TheRealVersionOfTheNtFamily) {
  const std::optional<OsVersion> version = QueryOsVersion();
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->platformId, kPlatformNt);
  // Major version 6 began with Windows Vista; Windows 10 reports 10.
  EXPECT_GE(version->major, 6);
  // A 64-bit program is never under the 32-bit subsystem.
  if constexpr (sizeof(void*) == 8)
    EXPECT_EQ(ProbeWow64(), Wow64Probe::NotUnderWow64);
  else
    EXPECT_NE(ProbeWow64(), Wow64Probe::ProbeFailed);
}

TEST(WindowsSystem, TheProgramAndItsLoadedFunctionsAreFound) {
  const std::string program = ProgramPath();
  EXPECT_TRUE(std::filesystem::is_regular_file(program)) << program;
  EXPECT_EQ(std::filesystem::path(program).extension(), ".exe");
  // GetProcAddress is exported by kernel32, which is loaded into every ordinary Windows program,
  // so the lookup needs no library of the project's own.
  EXPECT_NE(FindLoadedFunction("GetProcAddress"), nullptr);
  EXPECT_EQ(FindLoadedFunction("ZephNoSuchFunction"), nullptr);
}

}  // namespace
}  // namespace zeph
