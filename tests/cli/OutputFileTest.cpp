// What zeph-cli does to the file it writes, run from a shell: links are
// written through, streams and devices written directly, write-protected files
// left alone, owners kept, and no temporary file left by a killed run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace zeph {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using test::ChildProcess;
using test::ProgramStart;
using test::TempFolder;

constexpr int kCannotWrite = 8;

class OutputFile : public ::testing::Test {
 protected:
  // Runs a shell command line in the test folder; $CLI is zeph-cli.
  int Shell(const std::string& line) {
    const std::string command = "cd '" + folder.Path().string() + "' && CLI='" + ZEPH_CLI_PATH +
                                "' && { " + line + " ; } 2>stderr";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Errors() const { return folder.Read("stderr"); }
  fs::file_status Status(const std::string& name) const {
    return fs::symlink_status(folder.Path() / name);
  }
  struct stat Info(const std::string& name) const {
    struct stat info {};
    EXPECT_EQ(::lstat((folder / name).c_str(), &info), 0) << name;
    return info;
  }

  TempFolder folder;
};

TEST_F(OutputFile, ALinkIsWrittenThroughToItsTarget) {
  fs::create_directory(folder.Path() / "store");
  ASSERT_EQ(Shell("echo old > store/real.tpl && ln -s store/real.tpl link.tpl && "
                  "ln -s store/new.tpl dangling.tpl && ln -s link.tpl chain.tpl"),
            0);
  ASSERT_EQ(Shell("$CLI new link.tpl"), 0) << Errors();
  EXPECT_TRUE(fs::is_symlink(Status("link.tpl")));
  EXPECT_EQ(folder.Read("store/real.tpl").size(), 2048u);

  ASSERT_EQ(Shell("$CLI new dangling.tpl"), 0) << Errors();
  EXPECT_TRUE(fs::is_symlink(Status("dangling.tpl")));
  EXPECT_EQ(folder.Read("store/new.tpl").size(), 2048u) << "the link's target is made";

  // Through two links, as a text template.
  ASSERT_EQ(Shell("$CLI export store/new.tpl chain.tpl"), 0) << Errors();
  EXPECT_TRUE(fs::is_symlink(Status("chain.tpl")));
  EXPECT_TRUE(fs::is_symlink(Status("link.tpl")));
  EXPECT_NE(folder.Read("store/real.tpl").find("\r\n"), std::string::npos) << "a text template";
}

TEST_F(OutputFile, StreamsAndDevicesAreWrittenDirectly) {
  // A FIFO with a reader, a link to this process's standard output as
  // /dev/stdout is one, and a character device node.
  ASSERT_EQ(Shell("mkfifo pipe && ln -s /proc/self/fd/1 out"), 0);
  ASSERT_EQ(Shell("{ timeout 10 cat pipe > fromfifo & } && $CLI new pipe && wait"), 0) << Errors();
  EXPECT_EQ(folder.Read("fromfifo").size(), 2048u);
  EXPECT_TRUE(fs::is_fifo(Status("pipe")));

  ASSERT_EQ(Shell("$CLI new out | wc -c > count"), 0) << Errors();
  EXPECT_EQ(std::stoi(folder.Read("count")), 2048);
  EXPECT_TRUE(fs::is_symlink(Status("out")));

  if (::geteuid() == 0) {
    ASSERT_EQ(::mknod((folder / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(Shell("$CLI new null"), 0) << Errors();
    EXPECT_TRUE(S_ISCHR(Info("null").st_mode)) << "the device node stays";
  }
}

// A user's own file protected with chmod 0444 is not replaced by any command
// that writes; root keeps another user's owner, group and mode.
TEST_F(OutputFile, WriteProtectedFilesAreLeftAloneAndOwnersKept) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "acting as another user needs root";
  // A copy of zeph-cli that the other user can reach wherever the build lies.
  ASSERT_EQ(Shell("$CLI new base.tpl && $CLI export base.tpl text.txt && cp \"$CLI\" zeph-cli && "
                  "chown -R nobody:nogroup . && chmod 0755 ."),
            0)
      << Errors();
  const std::string asNobody = "setpriv --reuid=nobody --regid=nogroup --clear-groups ./zeph-cli ";
  const std::vector<std::string> commands = {"new protected", "import text.txt protected",
                                             "export base.tpl protected"};
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    folder.Write("protected", "keep me");
    ASSERT_EQ(Shell("chown nobody:nogroup protected && chmod 0444 protected"), 0);
    EXPECT_EQ(Shell(asNobody + command), kCannotWrite) << Errors();
    EXPECT_NE(Errors().find(command[0] == 'e' ? "can't be written" : "Permission denied"),
              std::string::npos)
        << Errors();
    EXPECT_TRUE(folder.Read("protected") == "keep me") << "the protected file is unchanged";
  }
  // The owner's writable file is replaced as before.
  ASSERT_EQ(Shell("chmod 0644 protected && " + asNobody + "new protected"), 0) << Errors();
  EXPECT_EQ(folder.Read("protected").size(), 2048u);

  ASSERT_EQ(Shell("chmod 0640 protected && $CLI import text.txt protected"), 0) << Errors();
  const struct stat info = Info("protected");
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Runs killed at random moments, the way a script's time limit or a system
// shutting down ends them, leave the folder with only the files it had.
TEST_F(OutputFile, AKilledWriteLeavesNoTemporaryFile) {
  ASSERT_EQ(Shell("$CLI new base.tpl && $CLI export base.tpl text.txt"), 0) << Errors();
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(Shell("$CLI import text.txt out.tpl"), 0) << Errors();
  const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  std::mt19937 random(20261215);
  // Stop signals while out.tpl exists; SIGKILL, which nothing can hold back,
  // where the output is new.
  for (int run = 0; run < 150; ++run) {
    const int signal = run % 3 == 0 ? SIGKILL : (run % 3 == 1 ? SIGTERM : SIGINT);
    const std::string output = signal == SIGKILL ? "new-" + std::to_string(run) : "out.tpl";
    ChildProcess cli(ProgramStart{
        {ZEPH_CLI_PATH, "import", "text.txt", output}, {}, folder.Path().string(), "", ""});
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (runTime.count() + 1)));
    ::kill(cli.Pid(), signal);
    cli.Wait(10s);
  }
  std::vector<std::string> leftovers;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp") != std::string::npos)
      leftovers.push_back(name);
  }
  EXPECT_TRUE(leftovers.empty()) << leftovers.size() << " left, first " << leftovers.front();
  EXPECT_EQ(Shell("$CLI check out.tpl"), 0) << "out.tpl is always whole";
}

}  // namespace
}  // namespace zeph
