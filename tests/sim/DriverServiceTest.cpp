/*
 * Runs zeph-kbsim as a child process and talks to it over its Unix socket, mostly through
 * PortDriverConnector. The fixture writes a configuration, starts the service, waits until it
 * prints "ready" and later stops it by a signal; the tests in between send driver requests and
 * look at the answers, the saved memory file and the socket's owner, group and mode. Starts that
 * must fail run the program directly, since no "ready" is to be expected from them. Without
 * ZEPH_KBSIM_PATH a single skipped test takes the place of them all.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "link/CKBIO.h"
#include "link/DriverChannel.h"
#include "platform/SocketIo.h"
#include "platform/UniqueFd.h"
#include "tests/support/AsNobody.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace zeph {
namespace {

#ifdef ZEPH_KBSIM_PATH

using namespace std::chrono_literals;

// Given to CKBIO in place of the real system's version, so the link sees NT 10.0 wherever the test
// runs.
std::optional<OsVersion> NtVersion() {
  return OsVersion{kPlatformNt, 10, 0};
}

// What came back for one request: whether it succeeded, how many bytes were returned, and the
// bytes.
struct Answer {
  bool success = false;
  std::uint32_t count = 0;
  DriverBuffer output{};
};

// Sends one request and waits for its answer. The package number is not checked here, so a test
// can ask for one that does not exist.
Answer Control(DriverChannel& channel, std::uint8_t command, int package = 0,
               std::uint8_t fill = 0) {
  DriverBuffer input{};
  // Only a write carries data: 32 equal bytes at the start of the buffer. The number and the
  // command are set after the fill, at their own offsets.
  if (command == kDriverWritePackage)
    std::fill_n(input.begin(), 32, fill);
  input[kDriverPackageNumberOffset] = static_cast<std::uint8_t>(package);
  input[kDriverCommandOffset] = command;
  Answer answer;
  answer.success = channel.Control(kDriverControlCode, input, answer.output, answer.count);
  return answer;
}

// zeph-kbsim on a socket in a fresh folder, with its file there as sim.conf.
class DriverServiceProgram : public testing::Test {
 protected:
  void Start(const std::string& config) {
    folder_.Write("sim.conf", config);
    const std::string output = folder_ / "output.txt";
    const std::string errors = folder_ / "errors.txt";
    // A service started before left its "ready" behind.
    std::filesystem::remove(output);
    // The new process is created before the old object is released, so a test that starts the
    // service again must call Stop first, or both would want the same socket.
    service_ = std::make_unique<test::ChildProcess>(test::ProgramStart{
        {ZEPH_KBSIM_PATH, "--socket", socket_, folder_ / "sim.conf"}, {}, "", output, errors});
    ASSERT_TRUE(service_->Started());
    // A client may connect only after this line has appeared; before it the socket need not exist.
    ASSERT_TRUE(test::WaitForText(output, "ready\n", 10s)) << test::ReadText(errors);
  }
  // Returns the exit code. An optional without a value is not equal to 0, so the callers'
  // comparison with 0 also fails if there is no code to report.
  std::optional<int> Stop(int signal = SIGTERM) {
    ::kill(service_->Pid(), signal);
    return service_->Wait(10s);
  }
  std::string Memory() const { return folder_.Read("memory.bin"); }

  // The order of the members matters: socket_ is built from folder_, and service_, declared last,
  // is destroyed before the folder its files are in.
  test::TempFolder folder_;
  std::string socket_ = folder_ / "pkdev.sock";
  std::unique_ptr<test::ChildProcess> service_;
};

TEST_F(DriverServiceProgram, AnswersEveryCommandAndSavesTheMemoryAtTheEndOfAWrite) {
  Start("memory=memory.bin\n");
  PortDriverConnector connector(socket_);
  auto channel = connector.Open();
  ASSERT_NE(channel, nullptr);

  const Answer status = Control(*channel, kDriverStatus);
  EXPECT_TRUE(status.success);
  EXPECT_EQ(status.count, 6u);
  // Every package is filled with its own number, so one stored in the wrong place would show.
  for (int n = 0; n < 64; ++n) {
    const Answer written = Control(*channel, kDriverWritePackage, n, static_cast<std::uint8_t>(n));
    ASSERT_TRUE(written.success && written.count != 0) << n;
  }
  // Even with all 64 packages written there is no file yet; the end-of-write command brings it
  // about.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "memory.bin"));
  EXPECT_TRUE(Control(*channel, kDriverEndWrite).success);
  const std::string memory = Memory();
  ASSERT_EQ(memory.size(), 2048u);
  // Package 45 starts at byte 32 * 45 = 1440 and holds 45, which is 0x2D. The whole file is 64 *
  // 32 = 2048 bytes.
  EXPECT_EQ(memory.substr(32 * 45, 32), std::string(32, '\x2D'));

  const Answer read = Control(*channel, kDriverReadPackage, 45);
  ASSERT_TRUE(read.success);
  EXPECT_EQ(read.count, 32u);
  EXPECT_EQ(read.output[31], 45);
  // Packages run from 0 to 63, so 64 is the first one out of range.
  EXPECT_FALSE(Control(*channel, kDriverReadPackage, 64).success);
  EXPECT_EQ(Stop(), 0);
}

TEST_F(DriverServiceProgram, ServesOneConnectionAfterTheOther) {
  Start("");
  PortDriverConnector connector(socket_);
  {
    auto first = connector.Open();
    ASSERT_NE(first, nullptr);
    // The block ends the first connection, and the byte must outlive it: the memory belongs to the
    // service, not to a connection.
    ASSERT_TRUE(Control(*first, kDriverWritePackage, 7, 0x66).success);
  }
  auto second = connector.Open();
  ASSERT_NE(second, nullptr);
  const Answer read = Control(*second, kDriverReadPackage, 7);
  ASSERT_TRUE(read.success);
  EXPECT_EQ(read.output[0], 0x66);
  second.reset();
  auto third = connector.Open();
  ASSERT_NE(third, nullptr);
  EXPECT_TRUE(Control(*third, kDriverStatus).success);
}

// Programs that keep the driver open at once are each served, every one's
// requests in their order, on one keyboard memory; a connection whose request
// has only partly arrived holds no other up.
TEST_F(DriverServiceProgram, ServesSeveralConnectionsAtOnceOnOneMemory) {
  Start("");
  PortDriverConnector connector(socket_);
  auto first = connector.Open();
  auto second = connector.Open();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // A raw socket is used here because a channel sends whole requests, and this test needs one that
  // stops halfway.
  UniqueFd partial(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  ASSERT_TRUE(MakeUnixAddress(socket_, address));
  ASSERT_EQ(::connect(partial.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)),
            0);
  DriverBuffer input{};
  input[kDriverPackageNumberOffset] = 7;
  input[kDriverCommandOffset] = kDriverReadPackage;
  const DriverRequest request = EncodeDriverRequest(kDriverControlCode, input);
  // Any length shorter than the whole request would do; the rest is sent once the other two
  // connections have been served.
  constexpr std::size_t kPart = 20;
  ASSERT_TRUE(SendAll(partial.Get(), request.data(), kPart));

  ASSERT_TRUE(Control(*first, kDriverWritePackage, 7, 0x66).success);
  EXPECT_EQ(Control(*second, kDriverReadPackage, 7).output[0], 0x66);
  ASSERT_TRUE(Control(*second, kDriverWritePackage, 8, 0x77).success);
  EXPECT_EQ(Control(*first, kDriverReadPackage, 8).output[0], 0x77);

  // The read of package 7 is complete only now, after the first connection wrote 0x66 there, so it
  // must return the new value although its first bytes were sent before.
  ASSERT_TRUE(SendAll(partial.Get(), request.data() + kPart, request.size() - kPart));
  DriverAnswer answer{};
  ASSERT_TRUE(ReceiveAll(partial.Get(), answer.data(), answer.size(),
                         std::chrono::steady_clock::now() + 10s));
  Answer read;
  DecodeDriverAnswer(answer, read.success, read.count, read.output);
  EXPECT_TRUE(read.success);
  EXPECT_EQ(read.output[0], 0x66);
  EXPECT_EQ(Stop(), 0);
}

// The status set in the file must come through the link unchanged, and a block write succeeds only
// with status 0. The service is stopped at the end of each turn, so that the next can use the same
// socket path.
TEST_F(DriverServiceProgram, GivesThePortDriverLinkTheStatusOfItsFile) {
  for (int status : {0, 1, 2}) {
    Start("driver_status=" + std::to_string(status) + "\n");
    PortDriverConnector connector(socket_);
    CKBIO link(connector, &NtVersion);
    ASSERT_TRUE(link.OpenDriver());
    EXPECT_EQ(link.QueryStatus(), status) << status;
    std::array<std::uint8_t, kDriverPackageSize> package;
    package.fill(1);
    EXPECT_EQ(link.WriteBlock(3, package.data()), status == 0) << status;
    EXPECT_EQ(Stop(), 0) << status;
  }
}

TEST_F(DriverServiceProgram, AStopSignalSavesTheMemoryAndRemovesTheSocket) {
  for (int signal : {SIGTERM, SIGINT}) {
    // Removed first, so that the file read below can only come from this turn's signal.
    std::filesystem::remove(folder_ / "memory.bin");
    Start("memory=memory.bin\n");
    {
      PortDriverConnector connector(socket_);
      auto channel = connector.Open();
      ASSERT_NE(channel, nullptr);
      // No end of write follows, so the save has to come from the stop itself. Package 1 lies at
      // bytes 32 to 63.
      ASSERT_TRUE(Control(*channel, kDriverWritePackage, 1, 0x21).success);
    }
    EXPECT_EQ(Stop(signal), 0) << signal;
    EXPECT_EQ(Memory().substr(32, 32), std::string(32, '\x21')) << signal;
    EXPECT_FALSE(std::filesystem::exists(socket_)) << signal;
  }
}

// A socket file whose service is gone.
void LeaveSocketBehind(const std::string& path) {
  // Binding creates the socket file and closing the descriptor does not remove it. Nobody listens
  // on it, as after a service that was killed.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::close(fd);
}

// Binding to a path that exists fails, so the service can only get ready if it removes the old
// file first.
TEST_F(DriverServiceProgram, ReplacesASocketLeftBehind) {
  LeaveSocketBehind(socket_);
  Start("");
  PortDriverConnector connector(socket_);
  auto channel = connector.Open();
  ASSERT_NE(channel, nullptr);
  EXPECT_TRUE(Control(*channel, kDriverStatus).success);
}

// Only a socket of this user's own is taken for one left behind: another
// user's may be in use by their service, however it looks.
TEST_F(DriverServiceProgram, LeavesAnotherUsersSocketAlone) {
  if (!test::RunningAsRoot())
    GTEST_SKIP() << "only root can give a socket to another user";
  LeaveSocketBehind(socket_);
  // lchown and lstat act on the path itself and would not follow a link.
  ASSERT_EQ(::lchown(socket_.c_str(), test::kNobody, test::kNobody), 0);
  folder_.Write("sim.conf", "");

  // Started without Start, which would wait for a "ready" that must not come.
  test::ChildProcess service(
      test::ProgramStart{{ZEPH_KBSIM_PATH, "--socket", socket_, folder_ / "sim.conf"},
                         {},
                         "",
                         {},
                         folder_ / "errors"});
  EXPECT_EQ(service.Wait(10s), 1);
  EXPECT_NE(folder_.Read("errors").find("another user's socket is there (user 65534)"),
            std::string::npos)
      << folder_.Read("errors");
  struct stat left {};
  ASSERT_EQ(::lstat(socket_.c_str(), &left), 0);
  EXPECT_EQ(left.st_uid, test::kNobody);
}

// --mode and --group, in any order before CONFIG, give the socket who may
// reach it; a group by name or by number.
TEST_F(DriverServiceProgram, GivesTheSocketTheRightsAndGroupAskedFor) {
  if (!test::RunningAsRoot())
    GTEST_SKIP() << "only root can give a socket to a group it is not in";
  // The name of group 65534 differs between systems, for example nogroup or nobody, so it is
  // looked up rather than written out.
  const group* nobodysGroup = ::getgrgid(test::kNobody);
  ASSERT_NE(nobodysGroup, nullptr);
  folder_.Write("sim.conf", "");
  struct Case {
    std::vector<std::string> options;
    unsigned mode;
  };
  const Case cases[] = {
      {{"--socket", socket_, "--mode", "0660", "--group", "65534"}, 0660},
      {{"--group", nobodysGroup->gr_name, "--mode", "602", "--socket", socket_}, 0602},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {ZEPH_KBSIM_PATH};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    argv.push_back(folder_ / "sim.conf");
    // The "ready" of the case before would otherwise end the wait too early.
    std::filesystem::remove(folder_ / "output.txt");
    service_ = std::make_unique<test::ChildProcess>(
        test::ProgramStart{argv, {}, "", folder_ / "output.txt", folder_ / "errors.txt"});
    ASSERT_TRUE(test::WaitForText(folder_ / "output.txt", "ready\n", 10s))
        << folder_.Read("errors.txt");
    struct stat made {};
    ASSERT_EQ(::lstat(socket_.c_str(), &made), 0);
    EXPECT_TRUE(S_ISSOCK(made.st_mode));
    // The mask keeps the set-id and sticky bits as well, so these must be clear. "602" without a
    // leading zero is still read as octal.
    EXPECT_EQ(made.st_mode & 07777, c.mode) << c.options[1];
    EXPECT_EQ(made.st_gid, test::kNobody) << c.options[1];
    EXPECT_EQ(Stop(), 0);
  }
}

TEST(DriverServiceStart, RefusesWhatItCannotServe) {
  test::TempFolder folder;
  folder.Write("bad.conf", "driver_status=4\n");
  folder.Write("good.conf", "");
  folder.Write("occupied", "not a socket");
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
  };
  // Exit code 2 stands for a wrong command line or configuration, 1 for a socket path that cannot
  // be used. "0690" fails on the digit 9, and "1777" is octal but greater than 0777.
  const Case cases[] = {
      {"no socket option", {ZEPH_KBSIM_PATH, folder / "good.conf"}, 2, "usage: zeph-kbsim"},
      {"a broken file",
       {ZEPH_KBSIM_PATH, "--socket", folder / "s", folder / "bad.conf"},
       2,
       "bad.conf: line 1: driver_status"},
      {"a missing file",
       {ZEPH_KBSIM_PATH, "--socket", folder / "s", folder / "none.conf"},
       2,
       "none.conf"},
      {"a path that is no socket",
       {ZEPH_KBSIM_PATH, "--socket", folder / "occupied", folder / "good.conf"},
       1,
       "is not a socket"},
      {"a mode that is not octal",
       {ZEPH_KBSIM_PATH, "--socket", folder / "s", "--mode", "0690", folder / "good.conf"},
       2,
       "0690: not octal access rights"},
      {"a mode beyond the access rights",
       {ZEPH_KBSIM_PATH, "--mode", "1777", "--socket", folder / "s", folder / "good.conf"},
       2,
       "1777: not octal access rights"},
      {"a group the system does not know",
       {ZEPH_KBSIM_PATH, "--socket", folder / "s", "--group", "no-such-group",
        folder / "good.conf"},
       2,
       "no-such-group: no such group"},
      {"an option twice",
       {ZEPH_KBSIM_PATH, "--socket", folder / "s", "--socket", folder / "t", folder / "good.conf"},
       2,
       "usage: zeph-kbsim"},
      {"an option after CONFIG",
       {ZEPH_KBSIM_PATH, "--socket", folder / "s", folder / "good.conf", "--mode", "0600"},
       2,
       "usage: zeph-kbsim"},
  };
  for (const Case& c : cases) {
    test::ChildProcess service(
        test::ProgramStart{c.arguments, {}, "", folder / "output.txt", folder / "errors.txt"});
    EXPECT_EQ(service.Wait(10s), c.exitCode) << c.what;
    const std::string errors = folder.Read("errors.txt");
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
    // A refused start must not print "ready", or whoever waits for it would go on to connect.
    EXPECT_EQ(folder.Read("output.txt"), "") << c.what;
  }
  // The file in the socket's place belongs to someone else and must keep its content.
  EXPECT_EQ(folder.Read("occupied"), "not a socket");
}

#else
// This plain test may share the fixture's name only because the two are never compiled together;
// GoogleTest does not allow TEST and TEST_F in one suite.
TEST(DriverServiceProgram, NotBuiltInThisFlavour) {
  GTEST_SKIP() << "zeph-kbsim is not built";
}
#endif

}  // namespace
}  // namespace zeph
