// zeph-cli run as root, as administrators run it from scripts, against what
// another local user laid in a folder everybody writes: links to root's files,
// FIFOs, second names of root's files, and a link under the keyboard lock's
// name. Nothing outside the folder changes, nothing waits, and each command
// ends with its message and exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "clilink/CliLinkFixture.h"
#include "support/AsNobody.h"

namespace zeph {
namespace {

using namespace std::chrono_literals;
using test::AsNobody;
using test::ChildProcess;
using test::ProgramStart;

class SharedFolder : public test::CliLinkTest {
 protected:
  void SetUp() override {
    if (!test::RunningAsRoot())
      GTEST_SKIP() << "planting as another user needs root";
    std::filesystem::create_directory(folder.Path() / "shared");
    ASSERT_EQ(::chmod((folder / "shared").c_str(), 01777), 0);
    // A root-owned set-user-ID program stands for any file of root's.
    folder.Write("victim", "root's own program");
    ASSERT_EQ(::chmod((folder / "victim").c_str(), 04755), 0);
    WriteSim("");
  }

  // Runs a command as nobody, as that user would lay a trap.
  void Plant(const std::vector<std::string>& command) {
    ChildProcess planter(ProgramStart{AsNobody(command), {}, folder.Path().string(), {}, {}});
    ASSERT_EQ(planter.Wait(10s), 0) << command[0];
  }

  void ExpectVictimUntouched() {
    EXPECT_EQ(folder.Read("victim"), "root's own program");
    struct stat victim {};
    ASSERT_EQ(::stat((folder / "victim").c_str(), &victim), 0);
    EXPECT_EQ(victim.st_mode & 07777, 04755u);
    EXPECT_EQ(victim.st_uid, 0u);
  }
};

TEST_F(SharedFolder, RootsOutputsNeverGoThroughAnotherUsersLinkOrFifo) {
  const std::string image = WriteTemplate("shop.tpl");
  folder.Write("keyboard-before.tpl", image);
  ASSERT_EQ(Cli({"export", folder / "shop.tpl", folder / "shop.txt"}).exitCode, 0);
  Plant({"/bin/ln", "-s", folder / "victim", folder / "shared/link"});
  Plant({"/usr/bin/mkfifo", folder / "shared/fifo"});

  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
  };
  const std::string link = folder / "shared/link";
  const std::string fifo = folder / "shared/fifo";
  const Case cases[] = {
      {{"new", link}, 8},
      {{"new", fifo}, 8},
      {{"export", folder / "shop.tpl", link}, 8},
      {{"export", folder / "shop.tpl", fifo}, 8},
      {{"import", folder / "shop.txt", link}, 8},
      {{"pull", link}, 8},
      {{"pull", fifo}, 8},
      {{"push", folder / "shop.tpl", "--backup", link}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
    folder.Write("mem.bin", folder.Read("keyboard-before.tpl"));
    const auto code = Start(c.arguments)->Wait(60s);
    ASSERT_TRUE(code.has_value()) << "still waiting";
    EXPECT_EQ(*code, c.exitCode);
    EXPECT_NE(folder.Read("cli.err").find("Permission denied"), std::string::npos)
        << folder.Read("cli.err");
    ExpectVictimUntouched();
    EXPECT_EQ(folder.Read("mem.bin"), image) << "a push whose backup failed writes nothing";
  }
}

TEST_F(SharedFolder, AnotherUsersSecondNameOfRootsFileIsReplacedNotWrittenThrough) {
  // Where the system lets other users link root's files at all, the new
  // template takes the name and root's file keeps its own.
  ChildProcess planter(
      ProgramStart{AsNobody({"/bin/ln", folder / "victim", folder / "shared/hard"}),
                   {},
                   folder.Path().string(),
                   {},
                   {}});
  if (planter.Wait(10s) != 0)
    std::filesystem::create_hard_link(folder / "victim", folder / "shared/hard");
  ASSERT_EQ(Cli({"new", folder / "shared/hard"}).exitCode, 0);
  EXPECT_EQ(folder.Read("shared/hard").size(), 2048u);
  ExpectVictimUntouched();
  struct stat replaced {};
  ASSERT_EQ(::stat((folder / "shared/hard").c_str(), &replaced), 0);
  EXPECT_EQ(replaced.st_mode & 06000, 0u) << "no set-user-ID on a template";
}

TEST_F(SharedFolder, ALinkUnderTheLockFilesNameIsNeverWritten) {
  folder.Write("config/zeph/link.conf",
               "DriverSocket=" + Socket() + "\nLockFolder=" + (folder / "shared") + "\n");
  Plant({"/bin/ln", "-s", folder / "victim", folder / "shared/zeph-%2Fdev%2Fhidraw-sim0.lock"});
  const Result listed = Cli({"list"});
  EXPECT_EQ(listed.exitCode, 19) << listed.errors;
  EXPECT_NE(listed.output.find("not a plain file"), std::string::npos) << listed.output;
  ExpectVictimUntouched();

  const Result pulled = Cli({"pull", folder / "out.tpl"});
  EXPECT_EQ(pulled.exitCode, 19);
  EXPECT_NE(pulled.errors.find("not a plain file"), std::string::npos) << pulled.errors;
  EXPECT_FALSE(Has("out.tpl"));
  ExpectVictimUntouched();
}

}  // namespace
}  // namespace zeph
