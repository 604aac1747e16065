#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "link/DriverChannel.h"

namespace zeph {

namespace {

class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() { Close(); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  int Fd() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void Close() {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// MSG_NOSIGNAL keeps a service that went away from raising SIGPIPE in the
// program; the write then fails with EPIPE like any other error.
bool SendAll(int fd, const std::uint8_t* data, std::size_t length) {
  while (length > 0) {
    const ssize_t sent = ::send(fd, data, length, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR)
      continue;
    if (sent <= 0)
      return false;
    data += sent;
    length -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool ReceiveAll(int fd, std::uint8_t* data, std::size_t length) {
  while (length > 0) {
    const ssize_t received = ::recv(fd, data, length, 0);
    if (received < 0 && errno == EINTR)
      continue;
    if (received <= 0)
      return false;
    data += received;
    length -= static_cast<std::size_t>(received);
  }
  return true;
}

class SocketDriverChannel final : public DriverChannel {
 public:
  explicit SocketDriverChannel(int fd) : socket_(fd) {}

  bool Control(std::uint32_t controlCode, const DriverBuffer& input, DriverBuffer& output,
               std::uint32_t& bytesReturned) override {
    if (!socket_.IsOpen())
      return false;
    const DriverRequest request = EncodeDriverRequest(controlCode, input);
    DriverAnswer answer{};
    if (!SendAll(socket_.Fd(), request.data(), request.size()) ||
        !ReceiveAll(socket_.Fd(), answer.data(), answer.size())) {
      // A request or answer cut short leaves the stream out of step: every
      // later call fails until the driver is opened again.
      socket_.Close();
      return false;
    }
    bool success = false;
    DecodeDriverAnswer(answer, success, bytesReturned, output);
    return success;
  }

 private:
  Socket socket_;
};

}  // namespace

SocketDriverConnector::SocketDriverConnector(std::string socketPath)
    : socketPath_(std::move(socketPath)) {}

std::unique_ptr<DriverChannel> SocketDriverConnector::Open() {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socketPath_.empty() || socketPath_.size() >= sizeof(address.sun_path))
    return nullptr;
  std::memcpy(address.sun_path, socketPath_.c_str(), socketPath_.size() + 1);

  Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.IsOpen())
    return nullptr;
  // A missing or refusing service is a driver that cannot be opened.
  if (::connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    return nullptr;
  return std::make_unique<SocketDriverChannel>(socket.Release());
}

}  // namespace zeph
