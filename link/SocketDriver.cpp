#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>

#include <chrono>
#include <utility>

#include "link/DriverChannel.h"
#include "platform/SocketIo.h"
#include "platform/UniqueFd.h"

namespace zeph {

namespace {

class SocketDriverChannel final : public DriverChannel {
 public:
  SocketDriverChannel(int fd, int timeoutMs) : socket_(fd), timeout_(timeoutMs) {}

  bool Control(std::uint32_t controlCode, const DriverBuffer& input, DriverBuffer& output,
               std::uint32_t& bytesReturned) override {
    if (!socket_.IsOpen())
      return false;
    const DriverRequest request = EncodeDriverRequest(controlCode, input);
    DriverAnswer answer{};
    const auto deadline = std::chrono::steady_clock::now() + timeout_;
    if (!SendAll(socket_.Get(), request.data(), request.size(), deadline) ||
        !ReceiveAll(socket_.Get(), answer.data(), answer.size(), deadline)) {
      // A request or answer cut short, or an answer that never came, leaves
      // the stream out of step: every later call fails until the driver is
      // opened again.
      socket_.Reset();
      return false;
    }
    bool success = false;
    DecodeDriverAnswer(answer, success, bytesReturned, output);
    return success;
  }

 private:
  UniqueFd socket_;
  std::chrono::milliseconds timeout_;
};

}  // namespace

SocketDriverConnector::SocketDriverConnector(std::string socketPath, int callTimeoutMs)
    : socketPath_(std::move(socketPath)), callTimeoutMs_(callTimeoutMs) {}

std::unique_ptr<DriverChannel> SocketDriverConnector::Open() {
  sockaddr_un address{};
  if (!MakeUnixAddress(socketPath_, address))
    return nullptr;

  UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.IsOpen())
    return nullptr;
  // A service whose backlog is full because it stopped accepting would hold
  // connect for ever; on a Unix-domain socket the send timeout bounds it.
  timeval limit{};
  limit.tv_sec = callTimeoutMs_ / 1000;
  limit.tv_usec = (callTimeoutMs_ % 1000) * 1000;
  ::setsockopt(socket.Get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  // A missing or refusing service is a driver that cannot be opened.
  if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    return nullptr;
  return std::make_unique<SocketDriverChannel>(socket.Release(), callTimeoutMs_);
}

}  // namespace zeph
