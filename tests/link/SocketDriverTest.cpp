#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "link/DriverChannel.h"
#include "tests/support/AsNobody.h"
#include "tests/support/TempFolder.h"

namespace zeph {
namespace {

TEST(DriverWire, RequestAndAnswerLayout) {
  DriverBuffer buffer{};
  for (std::size_t i = 0; i < buffer.size(); ++i)
    buffer[i] = static_cast<std::uint8_t>(i + 1);

  const DriverRequest request = EncodeDriverRequest(0x01020304, buffer);
  EXPECT_EQ(request[0], 0x04);
  EXPECT_EQ(request[3], 0x01);
  EXPECT_EQ(request[4], 1);
  EXPECT_EQ(request[51], 48);
  std::uint32_t code = 0;
  DriverBuffer input{};
  DecodeDriverRequest(request, code, input);
  EXPECT_EQ(code, 0x01020304u);
  EXPECT_EQ(input, buffer);

  const DriverAnswer answer = EncodeDriverAnswer(true, 0x30, buffer);
  EXPECT_EQ(answer[0], 1);
  EXPECT_EQ(answer[1], 0x30);
  EXPECT_EQ(answer[4], 0);
  EXPECT_EQ(answer[5], 1);
  EXPECT_EQ(answer[52], 48);
  bool success = false;
  std::uint32_t bytes = 0;
  DriverBuffer output{};
  DecodeDriverAnswer(answer, success, bytes, output);
  EXPECT_TRUE(success);
  EXPECT_EQ(bytes, 0x30u);
  EXPECT_EQ(output, buffer);
  DecodeDriverAnswer(EncodeDriverAnswer(false, 0, buffer), success, bytes, output);
  EXPECT_FALSE(success);
  EXPECT_EQ(bytes, 0u);
}

// A listening socket and one thread that serves the first connection with
// `serve`, which gets the connected descriptor, and the next with `next`
// when there is one.
class TestService {
 public:
  TestService(const std::string& path, std::function<void(int)> serve,
              std::function<void(int)> next = {}) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    const bool ready =
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::listen(listener_, 1) == 0;
    EXPECT_TRUE(ready) << path;
    thread_ = std::thread([this, serve, next] {
      for (const auto& served : {serve, next}) {
        if (!served)
          break;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0)
          break;
        served(connection);
        ::close(connection);
      }
    });
  }
  ~TestService() {
    ::shutdown(listener_, SHUT_RDWR);  // wakes an accept that no client will answer
    Join();
    ::close(listener_);
  }
  void Join() {
    if (thread_.joinable())
      thread_.join();
  }

 private:
  int listener_ = -1;
  std::thread thread_;
};

bool ReadRequest(int fd, DriverRequest& request) {
  std::size_t got = 0;
  while (got < request.size()) {
    const ssize_t n = ::read(fd, request.data() + got, request.size() - got);
    if (n <= 0)
      return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// Answers every request with its input reversed, one byte per write so the
// client must put the answer together from pieces.
void ReversingService(int fd) {
  DriverRequest request{};
  while (ReadRequest(fd, request)) {
    std::uint32_t code = 0;
    DriverBuffer input{};
    DecodeDriverRequest(request, code, input);
    DriverBuffer output(input);
    std::reverse(output.begin(), output.end());
    const DriverAnswer answer = EncodeDriverAnswer(code == kDriverControlCode, 17, output);
    for (std::uint8_t byte : answer) {
      if (::write(fd, &byte, 1) != 1)
        return;
    }
  }
}

TEST(SocketDriver, CallsReachTheServiceAndItsAnswersComeBack) {
  test::TempFolder folder;
  const std::string path = folder / "driver.sock";
  TestService service(path, &ReversingService);
  PortDriverConnector connector(path);
  std::unique_ptr<DriverChannel> channel = connector.Open();
  ASSERT_NE(channel, nullptr);

  for (std::uint8_t round = 0; round < 3; ++round) {
    DriverBuffer input{};
    input[0] = round;
    input[kDriverCommandOffset] = kDriverStatus;
    DriverBuffer output{};
    std::uint32_t bytes = 0;
    EXPECT_TRUE(channel->Control(kDriverControlCode, input, output, bytes));
    EXPECT_EQ(bytes, 17u);
    EXPECT_EQ(output[47], round);
    EXPECT_EQ(output[47 - kDriverCommandOffset], kDriverStatus);
  }
  DriverBuffer output{};
  std::uint32_t bytes = 0;
  EXPECT_FALSE(channel->Control(0x200, DriverBuffer{}, output, bytes));
  EXPECT_EQ(bytes, 17u);
}

TEST(SocketDriver, NoServiceIsAFailedOpen) {
  test::TempFolder folder;
  EXPECT_EQ(PortDriverConnector(folder / "missing.sock").Open(), nullptr);
  EXPECT_EQ(PortDriverConnector("").Open(), nullptr);
  EXPECT_EQ(PortDriverConnector("/" + std::string(200, 'x')).Open(), nullptr);
  // A file that is not a socket refuses the connection.
  folder.Write("plain", "x");
  EXPECT_EQ(PortDriverConnector(folder / "plain").Open(), nullptr);
}

// A call timeout short enough for a test of calls that get no answer.
constexpr int kShortCallTimeoutMs = 500;

TEST(SocketDriver, AServiceThatGoesAwayFailsTheCallWithoutEndingTheProgram) {
  test::TempFolder folder;
  const std::string path = folder / "driver.sock";

  // Gone before the call: the request cannot be written, and a new connection
  // finds no one to answer.
  TestService service(path, [](int) {});
  std::unique_ptr<DriverChannel> channel = PortDriverConnector(path, kShortCallTimeoutMs).Open();
  ASSERT_NE(channel, nullptr);
  service.Join();
  DriverBuffer output{};
  std::uint32_t bytes = 0;
  EXPECT_FALSE(channel->Control(kDriverControlCode, DriverBuffer{}, output, bytes));
  EXPECT_FALSE(channel->Control(kDriverControlCode, DriverBuffer{}, output, bytes));
}

// A call whose answer never came or came cut short fails; the next call
// connects again and is served as the first ever was.
TEST(SocketDriver, TheCallAfterAFailedOneConnectsAgain) {
  test::TempFolder folder;
  const std::string path = folder / "driver.sock";
  struct Case {
    const char* what;
    std::function<void(int)> serve;
  };
  const Case cases[] = {
      {"an answer that never came",
       [](int fd) {
         // Reads on until the program drops the connection.
         DriverRequest request{};
         while (ReadRequest(fd, request)) {
         }
       }},
      {"an answer cut short",
       [](int fd) {
         DriverRequest request{};
         if (ReadRequest(fd, request)) {
           const DriverAnswer answer = EncodeDriverAnswer(true, 48, DriverBuffer{});
           EXPECT_EQ(::write(fd, answer.data(), 20), 20);
         }
       }},
  };
  for (const Case& c : cases) {
    ::unlink(path.c_str());
    TestService service(path, c.serve, &ReversingService);
    std::unique_ptr<DriverChannel> channel =
        PortDriverConnector(path, kShortCallTimeoutMs).Open();
    ASSERT_NE(channel, nullptr) << c.what;
    DriverBuffer input{};
    input[0] = 9;
    DriverBuffer output{};
    std::uint32_t bytes = 0;
    EXPECT_FALSE(channel->Control(kDriverControlCode, input, output, bytes)) << c.what;
    EXPECT_TRUE(channel->Control(kDriverControlCode, input, output, bytes)) << c.what;
    EXPECT_EQ(output[47], 9) << c.what;
  }
}

// Where another user could have put a socket of their own in place of the
// service's, the connector gives no channel and says why; one connector asked
// again forgets an earlier refusal.
TEST(SocketDriver, RefusesASocketAnotherUserCouldHavePutThere) {
  test::TempFolder folder;
  const std::string place = folder / "place";
  const std::string path = place + "/driver.sock";
  enum class Socket { Own, Nobodys, LinkToOwn, None };
  struct Case {
    const char* what;
    mode_t folderMode;
    Socket socket;
    std::string refusal;  // empty: a channel, unless there is no socket
  };
  const Case cases[] = {
      {"a folder every user may write", 0777, Socket::Own,
       "its folder " + place + " is writable by every user but not sticky"},
      {"a sticky folder, this user's socket", 01777, Socket::Own, ""},
      {"a sticky folder, another user's socket", 01777, Socket::Nobodys,
       "it belongs to user 65534, neither root nor this user, in a folder writable by every user"},
      {"a sticky folder, a link to this user's socket", 01777, Socket::LinkToOwn,
       "it is a link or not a socket, in a folder writable by every user"},
      {"a folder every user may write, nothing there", 0777, Socket::None, ""},
      {"a folder of this user's, another user's socket", 0755, Socket::Nobodys, ""},
  };
  PortDriverConnector connector(path);
  for (const Case& c : cases) {
    // Only root can give a socket to another user.
    if (c.socket == Socket::Nobodys && !test::RunningAsRoot())
      continue;
    std::filesystem::remove_all(place);
    std::filesystem::remove(folder / "elsewhere.sock");
    std::filesystem::create_directory(place);
    ASSERT_EQ(::chmod(place.c_str(), c.folderMode), 0);
    std::unique_ptr<TestService> service;
    if (c.socket != Socket::None) {
      const bool link = c.socket == Socket::LinkToOwn;
      const std::string served = link ? folder / "elsewhere.sock" : path;
      service = std::make_unique<TestService>(served, &ReversingService);
      if (link)
        std::filesystem::create_symlink(served, path);
      if (c.socket == Socket::Nobodys) {
        ASSERT_EQ(::lchown(path.c_str(), test::kNobody, test::kNobody), 0);
      }
    }
    const std::unique_ptr<DriverChannel> channel = connector.Open();
    EXPECT_EQ(channel != nullptr, c.refusal.empty() && c.socket != Socket::None) << c.what;
    EXPECT_EQ(connector.Refusal(), c.refusal) << c.what;
  }
}

}  // namespace
}  // namespace zeph
