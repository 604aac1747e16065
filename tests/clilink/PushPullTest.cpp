// zeph-cli push and pull against the simulated keyboard: the hidapi shim on the
// USB link and the port driver service on its socket, with the real intervals.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "clilink/CliLinkFixture.h"
#include "link/DriverChannel.h"
#include "platform/SocketIo.h"
#include "platform/UniqueFd.h"

namespace zeph {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using test::kNoKeyboard;

class PushPull : public test::CliLinkTest {
 protected:
  struct Running {
    std::unique_ptr<test::ChildProcess> service;
    std::unique_ptr<test::ChildProcess> cli;
  };

  // The port driver service and zeph-cli through it, once the program is
  // connected and its detection and a few packages have gone through.
  Running StartThroughDriver(const std::vector<std::string>& arguments) {
    using namespace std::chrono_literals;
    WriteSim(kNoKeyboard);
    Running running{StartService(), Start(arguments)};
    EXPECT_TRUE(test::WaitForSockets(running.service->Pid(), 2, 20s)) << folder.Read("cli.err");
    std::this_thread::sleep_for(1500ms);
    return running;
  }
};

TEST_F(PushPull, UsbWriteThenReadMovesTheTemplateByteForByte) {
  const std::string image = WriteTemplate("shop.tpl");
  WriteSim("");
  ASSERT_EQ(Cli({"push", folder / "shop.tpl"}).exitCode, 0);
  EXPECT_EQ(folder.Read("mem.bin"), image);

  ASSERT_EQ(Cli({"pull", folder / "back.tpl"}).exitCode, 0);
  EXPECT_EQ(folder.Read("back.tpl"), image);
}

TEST_F(PushPull, DriverWriteWhenNoUsbKeyboardIsPresent) {
  const std::string image = WriteTemplate("shop.tpl");
  WriteSim(kNoKeyboard);
  auto service = StartService();
  const Result result = Cli({"push", folder / "shop.tpl"});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(service->Stop(10s), 0);
  EXPECT_EQ(folder.Read("mem.bin"), image);
}

TEST_F(PushPull, FailuresEndWithTheirMessageAndExitCode) {
  WriteTemplate("shop.tpl");
  struct Case {
    const char* sim;
    bool service;
    int exitCode;
    const char* message;
  };
  // The read probes of the detection and of the second detection send one
  // command report each, then each package write one command report and nine
  // data reports: calls 33 to 35 are the first three attempts at package 3,
  // after a good package 2.
  const Case cases[] = {
      {kNoKeyboard, false, 13, "There is no PX series keyboard connected!"},
      {"device=/dev/hidraw-sim0 0d3d 0480 denied PX0480U\n", false, 11, "70-zeph-keyboard.rules"},
      {"fail_set_feature=33,34,35\n", false, 14,
       "Error in writing data, Count=3\n unplug/plug keyboard and try it again please"},
      {"device=/dev/hidraw-sim9 1234 5678 keyboard Other\ndriver_status=1\n", true, 12,
       "No Programmable Keyboard detected!"},
  };
  for (const Case& c : cases) {
    WriteSim(c.sim);
    std::unique_ptr<ChildProcess> service;
    if (c.service)
      service = StartService();
    const Result result = Cli({"push", folder / "shop.tpl"});
    EXPECT_EQ(result.exitCode, c.exitCode) << c.sim << result.errors;
    EXPECT_NE(result.errors.find(c.message), std::string::npos) << c.sim << result.errors;
  }
}

TEST_F(PushPull, NoUsbKeyboardAndNoServiceIsAnUnreachableDriverNamingItsSocket) {
  WriteTemplate("shop.tpl");
  WriteSim(kNoKeyboard);
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"push", folder / "shop.tpl"}, {"pull", folder / "back.tpl"}}) {
    const Result result = Cli(command);
    EXPECT_EQ(result.exitCode, 13) << command[0] << result.errors;
    EXPECT_EQ(result.errors,
              "There is no PX series keyboard connected!\n"
              "The port driver service cannot be reached at " +
                  Socket() + " (DriverSocket in link.conf).\n")
        << command[0];
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "back.tpl"));
}

TEST_F(PushPull, PullWritesToStandardOutput) {
  const std::string image = WriteTemplate("shop.tpl");
  WriteSim("");
  ASSERT_EQ(Cli({"push", folder / "shop.tpl"}).exitCode, 0);
  ASSERT_EQ(Cli({"pull", "-"}).exitCode, 0);
  EXPECT_EQ(folder.Read("cli.out"), image);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "-"));
}

TEST_F(PushPull, ADamagedTemplateNeverReachesTheKeyboard) {
  std::string image = WriteTemplate("shop.tpl");
  image[2045] = 0;  // the signature
  folder.Write("shop.tpl", image);
  WriteSim("");
  EXPECT_EQ(Cli({"push", folder / "shop.tpl"}).exitCode, 4);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "mem.bin"));
}

// A driver service that stops answering mid-transfer (kill -STOP): each call
// without an answer in 2 s fails and spends the budget, so the transfer ends
// with its message and count instead of waiting for ever.
TEST_F(PushPull, AFrozenDriverServiceEndsTheTransferWithItsCount) {
  WriteTemplate("shop.tpl");
  folder.Write("old.tpl", "the old file");
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"push", folder / "shop.tpl"}, "Error in writing data, Count="},
      {{"pull", folder / "old.tpl"}, "Count="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    auto [service, cli] = StartThroughDriver(c.arguments);
    ::kill(service->Pid(), SIGSTOP);
    const auto code = cli->Wait(60s);
    const std::string errors = folder.Read("cli.err");
    EXPECT_EQ(code, 14) << errors;
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Count=0"), std::string::npos) << "frozen mid-transfer: " << errors;
    ::kill(service->Pid(), SIGCONT);
    EXPECT_EQ(service->Stop(10s), 0);
  }
  EXPECT_EQ(folder.Read("old.tpl"), "the old file") << "a failed pull keeps the old file";
}

// A driver service that stops for a moment (kill -STOP, then -CONT) during a
// transfer: the call it left without an answer fails, the next one connects
// again, and the transfer goes on within its failure budget to the end.
TEST_F(PushPull, ADriverServiceThatStallsForAMomentLetsTheTransferFinish) {
  const std::string image = WriteTemplate("shop.tpl");
  struct Case {
    std::vector<std::string> arguments;
    std::string memory;  // the keyboard's at the start
    const char* result;  // the file that ends up holding the template
  };
  const Case cases[] = {
      {{"push", folder / "shop.tpl"}, std::string(2048, '\x11'), "mem.bin"},
      {{"pull", folder / "back.tpl"}, image, "back.tpl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    folder.Write("mem.bin", c.memory);
    auto [service, cli] = StartThroughDriver(c.arguments);
    ::kill(service->Pid(), SIGSTOP);
    std::this_thread::sleep_for(2500ms);
    ::kill(service->Pid(), SIGCONT);
    const auto code = cli->Wait(60s);
    EXPECT_EQ(code, 0) << folder.Read("cli.err");
    EXPECT_EQ(service->Stop(10s), 0);
    EXPECT_EQ(folder.Read(c.result), image);
  }
}

// A connection to the port driver service that stays open, as the editor's
// does for the editor's whole life.
class HeldDriverConnection {
 public:
  explicit HeldDriverConnection(const std::string& socketPath)
      : socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    connected_ =
        socket_.IsOpen() && MakeUnixAddress(socketPath, address) &&
        ::connect(socket_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  }

  // One status call; true when the service answered that a keyboard is there.
  bool Status() {
    DriverRequest request{};
    for (int i = 0; i < 4; ++i)
      request[i] = static_cast<std::uint8_t>(kDriverControlCode >> (8 * i));
    request[4 + kDriverCommandOffset] = kDriverStatus;
    DriverAnswer answer{};
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    return connected_ && SendAll(socket_.Get(), request.data(), request.size(), deadline) &&
           ReceiveAll(socket_.Get(), answer.data(), answer.size(), deadline) && answer[0] == 1;
  }

 private:
  UniqueFd socket_;
  bool connected_ = false;
};

TEST_F(PushPull, AProgramThatKeepsTheDriverOpenShutsNoOtherOut) {
  const std::string image = WriteTemplate("shop.tpl");
  folder.Write("mem.bin", image);
  WriteSim(kNoKeyboard);
  auto service = StartService();
  HeldDriverConnection editor(Socket());
  ASSERT_TRUE(editor.Status());

  const Result result = Cli({"pull", "--device", "driver", folder / "back.tpl"});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(folder.Read("back.tpl"), image);
  EXPECT_TRUE(editor.Status()) << "the connection held all along is served still";
  EXPECT_EQ(service->Stop(10s), 0);
}

// Ctrl+C or SIGTERM during a push: the package in flight is finished, the
// write is ended as a complete one, and the count and the state of the
// keyboard are reported with an exit code of their own; with --backup and
// --verify too, where the write follows the backup read and no verify follows.
TEST_F(PushPull, AnInterruptedPushSaysHowFarItGot) {
  const std::string image = WriteTemplate("shop.tpl");
  const std::string old(2048, '\x11');
  struct Case {
    const char* what;
    bool driver;
    int signal;
    bool checks;  // --backup and --verify
  };
  const Case cases[] = {{"driver, SIGTERM", true, SIGTERM, false},
                        {"USB, SIGINT", false, SIGINT, false},
                        {"USB, SIGINT, --backup --verify", false, SIGINT, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    folder.Write("mem.bin", old);
    std::filesystem::remove(folder.Path() / "before.tpl");
    WriteSim(c.driver ? kNoKeyboard : "");
    std::unique_ptr<ChildProcess> service;
    if (c.driver)
      service = StartService();
    std::vector<std::string> arguments = {"push", folder / "shop.tpl"};
    if (c.checks)
      arguments.insert(arguments.end(), {"--backup", folder / "before.tpl", "--verify"});
    auto cli = Start(arguments);
    // The write starts once the backup is saved.
    for (int i = 0; c.checks && !Has("before.tpl") && i < 600; ++i)
      std::this_thread::sleep_for(100ms);
    // Well into the write (12.8 s through the driver, 18 s over USB).
    std::this_thread::sleep_for(4s);
    ::kill(cli->Pid(), c.signal);
    const auto code = cli->Wait(30s);
    const std::string errors = folder.Read("cli.err");
    EXPECT_EQ(code, 16) << errors;
    const auto at = errors.find("Interrupted: ");
    ASSERT_NE(at, std::string::npos) << errors;
    const int written = std::stoi(errors.substr(at + 13));
    EXPECT_NE(errors.find(" of 64 packages were written. The keyboard holds an incomplete "
                          "template: write it again."),
              std::string::npos)
        << errors;
    EXPECT_GT(written, 0);
    EXPECT_LT(written, 64);
    if (service) {
      EXPECT_EQ(service->Stop(10s), 0);
    }
    // The keyboard took exactly the packages counted, and the end of the write.
    const std::string memory = folder.Read("mem.bin");
    const auto split = static_cast<std::size_t>(written) * 32;
    ASSERT_EQ(memory.size(), 2048u);
    EXPECT_EQ(memory.substr(0, split), image.substr(0, split));
    EXPECT_EQ(memory.substr(split), old.substr(split));
    if (c.checks) {
      EXPECT_EQ(folder.Read("before.tpl"), old);
    }
  }
}

}  // namespace
}  // namespace zeph
