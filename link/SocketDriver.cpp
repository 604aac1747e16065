#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "link/DriverChannel.h"
#include "platform/SocketIo.h"
#include "platform/SocketPeer.h"
#include "platform/UniqueFd.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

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

bool TrustedUser(unsigned user) {
  return user == 0 || user == EffectiveUser();
}

// Why another user could have put the socket at its path; empty when no one but
// root or this user could have.
std::string PlaceRefusal(const SocketPlace& place) {
  if (!place.folderOpen || !place.found)
    return {};
  if (!place.folderSticky)
    return FormatText(kDriverFolderRefusal, {place.folder});
  if (!place.isSocket)
    return FormatText(kDriverNotSocketRefusal);
  if (!TrustedUser(place.owner))
    return FormatText(kDriverOwnerRefusal, {place.owner});
  return {};
}

}  // namespace

SocketDriverConnector::SocketDriverConnector(std::string socketPath, int callTimeoutMs)
    : socketPath_(std::move(socketPath)), callTimeoutMs_(callTimeoutMs) {}

std::unique_ptr<DriverChannel> SocketDriverConnector::Open() {
  refusal_.clear();
  sockaddr_un address{};
  if (!MakeUnixAddress(socketPath_, address))
    return nullptr;
  refusal_ = PlaceRefusal(ExamineSocketPlace(socketPath_));
  if (!refusal_.empty())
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
  // Whoever made the socket file, the user of the service that answers counts
  // (as it was when the service began to listen).
  const std::optional<unsigned> peer = PeerUser(socket.Get());
  if (!peer || !TrustedUser(*peer)) {
    refusal_ = peer ? FormatText(kDriverPeerRefusal, {*peer}) : FormatText(kDriverPeerUnknown);
    return nullptr;
  }
  return std::make_unique<SocketDriverChannel>(socket.Release(), callTimeoutMs_);
}

}  // namespace zeph
