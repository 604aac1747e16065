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

// Connects to the service at socketPath after every check; no descriptor when
// it cannot be reached, with refusal saying why when a check refused it.
UniqueFd ConnectToService(const std::string& socketPath, int callTimeoutMs, std::string& refusal) {
  refusal.clear();
  if (!FitsUnixSocketPath(socketPath))
    return UniqueFd();
  refusal = PlaceRefusal(ExamineSocketPlace(socketPath));
  if (!refusal.empty())
    return UniqueFd();

  // A missing or refusing service is a driver that cannot be opened.
  UniqueFd socket = ConnectUnixSocket(socketPath, callTimeoutMs);
  if (!socket.IsOpen())
    return UniqueFd();
  // Whoever made the socket file, the user of the service that answers counts
  // (as it was when the service began to listen).
  const std::optional<unsigned> peer = PeerUser(socket.Get());
  if (!peer || !TrustedUser(*peer)) {
    refusal = peer ? FormatText(kDriverPeerRefusal, {*peer}) : FormatText(kDriverPeerUnknown);
    return UniqueFd();
  }
  return socket;
}

class SocketDriverChannel final : public DriverChannel {
 public:
  SocketDriverChannel(UniqueFd socket, std::string socketPath, int timeoutMs)
      : socket_(std::move(socket)), socketPath_(std::move(socketPath)), timeoutMs_(timeoutMs) {}

  bool Control(std::uint32_t controlCode, const DriverBuffer& input, DriverBuffer& output,
               std::uint32_t& bytesReturned) override {
    // Connecting again counts within the call's time, so a call on a stopped
    // service costs one timeout however it fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_);
    // A connection that an earlier call dropped is made again, with every
    // check of the first: a service that stalled for a moment serves the next
    // call, and a call that still fails counts as any failed call. Why a
    // service was refused shows when the driver is opened, not per call.
    if (!socket_.IsOpen()) {
      std::string refusal;
      socket_ = ConnectToService(socketPath_, timeoutMs_, refusal);
      if (!socket_.IsOpen())
        return false;
    }
    const DriverRequest request = EncodeDriverRequest(controlCode, input);
    DriverAnswer answer{};
    if (!SendAll(socket_.Get(), request.data(), request.size(), deadline) ||
        !ReceiveAll(socket_.Get(), answer.data(), answer.size(), deadline)) {
      // A request or answer cut short, or an answer that never came, leaves
      // the stream out of step: the next call starts on a new connection.
      socket_.Reset();
      return false;
    }
    bool success = false;
    DecodeDriverAnswer(answer, success, bytesReturned, output);
    return success;
  }

 private:
  UniqueFd socket_;
  std::string socketPath_;
  int timeoutMs_;
};

}  // namespace

PortDriverConnector::PortDriverConnector(std::string address, int callTimeoutMs)
    : address_(std::move(address)), callTimeoutMs_(callTimeoutMs) {}

std::unique_ptr<DriverChannel> PortDriverConnector::Open() {
  UniqueFd socket = ConnectToService(address_, callTimeoutMs_, refusal_);
  if (!socket.IsOpen())
    return nullptr;
  return std::make_unique<SocketDriverChannel>(std::move(socket), address_, callTimeoutMs_);
}

}  // namespace zeph
