// zeph-cli reaches the port driver only through a service run by root or by
// its own user: another local user's simulator on a socket of theirs neither
// serves root's pull its bytes nor gets root's push, and a socket in a folder
// where anyone could have swapped it is not trusted either.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "clilink/CliLinkFixture.h"
#include "support/AsNobody.h"

namespace zeph {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using test::kNobody;
using test::kNoKeyboard;

class DriverPeer : public test::CliLinkTest {
 protected:
  void SetUp() override {
    if (!test::RunningAsRoot())
      GTEST_SKIP() << "a service of another user needs root to start";
    // As /tmp: every user may write it, only a file's owner remove it.
    MakeFolder("shared", 01777, 0);
    // Every user may write it, and remove what others put there.
    MakeFolder("open", 0777, 0);
    // A folder of the user's own.
    MakeFolder("nobodys", 0755, kNobody);
    // As /run/lock, so that nobody's runs take the driver's lock too.
    ASSERT_EQ(::chmod((folder / "locks").c_str(), 01777), 0);
    // The preloaded library sees no keyboard of the family and keeps no
    // memory file; the service keeps its memory to itself.
    folder.Write("sim.conf", kNoKeyboard);
    folder.Write("service.conf", "");
  }

  void MakeFolder(const std::string& name, mode_t mode, unsigned owner) {
    const std::string path = folder / name;
    ASSERT_TRUE(std::filesystem::create_directory(path));
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
  }

  // Points DriverSocket at pkdev.sock in the folder place; its path.
  std::string UseSocketIn(const std::string& place) {
    const std::string socket = folder / (place + "/pkdev.sock");
    folder.Write("config/zeph/link.conf",
                 "DriverSocket=" + socket + "\nLockFolder=" + (folder / "locks") + "\n");
    return socket;
  }

  // zeph-kbsim on socket, run by root or by nobody; waits until it listens.
  std::unique_ptr<ChildProcess> Serve(const std::string& socket, bool byNobody) {
    std::filesystem::remove(folder.Path() / "service.out");
    const std::vector<std::string> argv = {ZEPH_KBSIM_PATH, "--socket", socket,
                                           folder / "service.conf"};
    auto service =
        std::make_unique<ChildProcess>(test::ProgramStart{byNobody ? test::AsNobody(argv) : argv,
                                                          {},
                                                          folder.Path().string(),
                                                          folder / "service.out",
                                                          folder / "service.err"});
    EXPECT_TRUE(test::WaitForText(folder / "service.out", "ready", 10s))
        << folder.Read("service.err");
    return service;
  }
};

TEST_F(DriverPeer, RootRefusesAServiceAnotherUserCouldHavePutThereAndSaysWhy) {
  const std::string image = WriteTemplate("shop.tpl");
  struct Case {
    const char* place;
    bool byNobody;
    std::string refusal;
  };
  const Case cases[] = {
      {"nobodys", true, "its service runs as user 65534, neither root nor this user"},
      {"shared", true,
       "it belongs to user 65534, neither root nor this user, in a folder writable by every user"},
      {"open", false,
       "its folder " + (folder / "open") + " is writable by every user but not sticky"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    std::filesystem::remove(folder.Path() / "back.tpl");
    const std::string socket = UseSocketIn(c.place);
    auto service = Serve(socket, c.byNobody);
    const std::string refused = socket + " (refused: " + c.refusal + ")";
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"pull", folder / "back.tpl"}, {"push", folder / "shop.tpl"}}) {
      const Result result = Cli(command);
      EXPECT_EQ(result.exitCode, 13) << command[0] << result.errors;
      EXPECT_EQ(result.errors,
                "There is no PX series keyboard connected!\n"
                "The port driver service cannot be reached at " +
                    refused + " (DriverSocket in link.conf).\n")
          << command[0];
    }
    EXPECT_FALSE(Has("back.tpl"));

    const Result list = Cli({"list"});
    EXPECT_EQ(list.exitCode, 13) << list.errors;
    EXPECT_EQ(list.output,
              "driver driver  unreachable: the service cannot be reached (port driver at " +
                  refused + ")\n");
    const std::string doctor = Cli({"doctor"}).output;
    EXPECT_NE(
        doctor.find("FAIL  the port driver service at " + refused + " cannot be reached -- fix: "),
        std::string::npos)
        << doctor;
    EXPECT_EQ(service->Stop(10s), 0);
  }
}

TEST_F(DriverPeer, RootsOwnServiceAndTheUsersOwnAnswer) {
  struct Case {
    const char* what;
    const char* place;
    bool nobody;  // the service and zeph-cli run as nobody; else as root
  };
  const Case cases[] = {
      {"root's in a sticky folder", "shared", false},
      {"nobody's in a sticky folder", "shared", true},
      {"nobody's in a folder of nobody's", "nobodys", true},
      {"root's in a folder of nobody's", "nobodys", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto service = Serve(UseSocketIn(c.place), c.nobody);
    asNobody = c.nobody;
    const Result list = Cli({"list"});
    EXPECT_EQ(list.exitCode, 0) << list.errors;
    EXPECT_EQ(list.output, "driver driver  answers\n");
    EXPECT_EQ(service->Stop(10s), 0);
  }
}

}  // namespace
}  // namespace zeph
