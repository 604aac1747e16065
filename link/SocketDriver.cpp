#include <sys/socket.h>
#include <sys/un.h>

#include <utility>

#include "link/DriverChannel.h"
#include "platform/SocketIo.h"
#include "platform/UniqueFd.h"

namespace zeph {

namespace {

class SocketDriverChannel final : public DriverChannel {
 public:
  explicit SocketDriverChannel(int fd) : socket_(fd) {}

  bool Control(std::uint32_t controlCode, const DriverBuffer& input, DriverBuffer& output,
               std::uint32_t& bytesReturned) override {
    if (!socket_.IsOpen())
      return false;
    const DriverRequest request = EncodeDriverRequest(controlCode, input);
    DriverAnswer answer{};
    if (!SendAll(socket_.Get(), request.data(), request.size()) ||
        !ReceiveAll(socket_.Get(), answer.data(), answer.size())) {
      // A request or answer cut short leaves the stream out of step: every
      // later call fails until the driver is opened again.
      socket_.Reset();
      return false;
    }
    bool success = false;
    DecodeDriverAnswer(answer, success, bytesReturned, output);
    return success;
  }

 private:
  UniqueFd socket_;
};

}  // namespace

SocketDriverConnector::SocketDriverConnector(std::string socketPath)
    : socketPath_(std::move(socketPath)) {}

std::unique_ptr<DriverChannel> SocketDriverConnector::Open() {
  sockaddr_un address{};
  if (!MakeUnixAddress(socketPath_, address))
    return nullptr;

  UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.IsOpen())
    return nullptr;
  // A missing or refusing service is a driver that cannot be opened.
  if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    return nullptr;
  return std::make_unique<SocketDriverChannel>(socket.Release());
}

}  // namespace zeph
