#include "sim/service/DriverService.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <utility>

#include "platform/SocketIo.h"
#include "platform/SocketPeer.h"
#include "platform/SocketRights.h"

namespace zeph::sim {

namespace {

constexpr int kBacklog = 8;
// Connections served at once; more wait in the backlog, so that a crowd of
// them cannot use up the service's descriptors.
constexpr std::size_t kMaxClients = 32;

std::string SystemError(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// True when a service answers on the socket at address.
bool SomeoneListens(const sockaddr_un& address) {
  UniqueFd probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  return probe.IsOpen() &&
         ::connect(probe.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

}  // namespace

DriverService::DriverService(SimSetup& setup, std::string socketPath, SocketAccess access)
    : setup_(setup), socketPath_(std::move(socketPath)), access_(access) {}

DriverService::~DriverService() {
  clients_.clear();
  listener_.Reset();
  struct stat current {};
  if (bound_ && ::lstat(socketPath_.c_str(), &current) == 0 && current.st_dev == boundDevice_ &&
      current.st_ino == boundInode_)
    ::unlink(socketPath_.c_str());
}

bool DriverService::Listen(std::string& error) {
  sockaddr_un address{};
  if (!MakeUnixAddress(socketPath_, address)) {
    error = socketPath_ + ": not a usable socket path";
    return false;
  }
  struct stat existing {};
  if (::lstat(socketPath_.c_str(), &existing) == 0) {
    if (!S_ISSOCK(existing.st_mode)) {
      error = socketPath_ + ": exists and is not a socket";
      return false;
    }
    if (SomeoneListens(address)) {
      error = socketPath_ + ": another service listens there";
      return false;
    }
    if (existing.st_uid != EffectiveUser()) {
      error = socketPath_ + ": another user's socket is there (user " +
              std::to_string(existing.st_uid) + ")";
      return false;
    }
    ::unlink(socketPath_.c_str());
  }
  listener_ = UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!listener_.IsOpen()) {
    error = SystemError("socket");
    return false;
  }
  if (!BindSocket(listener_.Get(), address, access_.mode)) {
    error = SystemError(socketPath_);
    return false;
  }
  struct stat made {};
  if (::lstat(socketPath_.c_str(), &made) == 0) {
    bound_ = true;
    boundDevice_ = made.st_dev;
    boundInode_ = made.st_ino;
  }
  if (access_.group && !GiveToGroup(socketPath_, *access_.group)) {
    error = SystemError(socketPath_);
    return false;
  }
  if (::listen(listener_.Get(), kBacklog) != 0) {
    error = SystemError(socketPath_);
    return false;
  }
  return true;
}

bool DriverService::Run(int stopFd, std::string& error) {
  std::vector<pollfd> watched;
  for (;;) {
    watched.assign({{stopFd, POLLIN, 0}, {listener_.Get(), POLLIN, 0}});
    // poll skips a negative descriptor: at the limit new connections wait in
    // the backlog.
    if (clients_.size() >= kMaxClients)
      watched[1].fd = -1;
    for (const Client& client : clients_)
      watched.push_back({client.socket.Get(), POLLIN, 0});
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR)
        continue;
      error = SystemError("poll");
      break;
    }
    if (watched[0].revents != 0)
      break;
    // Each connection's requests are answered in the order they came; whole
    // transfers are kept apart by the keyboard lock the programs take.
    for (std::size_t i = 0; i < clients_.size(); ++i) {
      if (watched[i + 2].revents != 0)
        Receive(clients_[i]);
    }
    const auto gone = std::remove_if(clients_.begin(), clients_.end(),
                                     [](const Client& client) { return !client.socket.IsOpen(); });
    if (gone != clients_.end()) {
      clients_.erase(gone, clients_.end());
      SaveChanges();
    }
    if (watched[1].revents != 0)
      Accept();
  }
  SaveChanges();
  return error.empty();
}

void DriverService::Accept() {
  UniqueFd connection(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
  if (!connection.IsOpen()) {
    if (errno != EINTR && errno != EAGAIN && errno != ECONNABORTED)
      std::cerr << "zeph-kbsim: " << SystemError("accept") << '\n';
    return;
  }
  // An unreachable driver: the connection closes before any answer.
  if (setup_.Keyboard().Faults().driverStatus == 2)
    return;
  clients_.push_back(Client{std::move(connection)});
}

void DriverService::Receive(Client& client) {
  const ssize_t count = ::recv(client.socket.Get(), client.request.data() + client.received,
                               client.request.size() - client.received, MSG_DONTWAIT);
  if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
    return;
  if (count <= 0) {
    // The program closed its driver handle; a request cut short is dropped.
    client.socket.Reset();
    return;
  }
  client.received += static_cast<std::size_t>(count);
  if (client.received == client.request.size()) {
    client.received = 0;
    Answer(client);
  }
}

void DriverService::Answer(Client& client) {
  std::uint32_t controlCode = 0;
  DriverBuffer input{};
  DecodeDriverRequest(client.request, controlCode, input);
  DriverBuffer output{};
  std::uint32_t bytesReturned = 0;
  const bool success = setup_.Keyboard().DriverControl(controlCode, input, output, bytesReturned);
  // The memory file is up to date before the end of a write is answered.
  if (controlCode == kDriverControlCode && input[kDriverCommandOffset] == kDriverEndWrite)
    SaveChanges();
  const DriverAnswer answer = EncodeDriverAnswer(success, bytesReturned, output);
  // A program that takes no answers holds the others up no longer than a
  // call of theirs may last.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kDriverCallTimeoutMs);
  if (!SendAll(client.socket.Get(), answer.data(), answer.size(), deadline))
    client.socket.Reset();
}

void DriverService::SaveChanges() {
  std::string error;
  if (!setup_.SaveChanges(error))
    std::cerr << "zeph-kbsim: " << error << '\n';
}

}  // namespace zeph::sim
