/*
 * Moves whole buffers over a socket and connects to Unix-domain sockets by path. SendAll and
 * ReceiveAll repeat partial transfers until the length is used up. With a deadline, each round
 * waits in poll before a non-blocking call, so one deadline bounds the entire transfer; without
 * one, the calls themselves may block. A false result does not tell how many bytes had already
 * moved.
 */
#include "platform/SocketIo.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/types.h>

#include <cerrno>
#include <cstring>

namespace zeph {
namespace {

// Waits until the socket is ready for events or the deadline passes; true when ready.
bool WaitReady(int fd, short events, const SocketDeadline& deadline) {
  if (!deadline)
    return true;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        *deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0)
      return false;
    pollfd entry{fd, events, 0};
    // The count is rounded down, so one is added to keep poll from waking early: 4.7 ms left waits
    // 5.
    const int ready = ::poll(&entry, 1, static_cast<int>(left.count()) + 1);
    if (ready > 0)
      return true;
    if (ready < 0 && errno != EINTR)
      return false;
  }
}

// With a deadline the calls never block: the wait is poll's.
int Flags(const SocketDeadline& deadline) {
  return deadline ? MSG_DONTWAIT : 0;
}

// A call that found nothing to do after poll said ready waits again.
bool Retry(ssize_t result, const SocketDeadline& deadline) {
  if (result >= 0)
    return false;
  // Without a deadline, EAGAIN comes from the socket's own timeout or mode and ends the transfer.
  return errno == EINTR || (deadline && (errno == EAGAIN || errno == EWOULDBLOCK));
}

}  // namespace

bool SendAll(int fd, const std::uint8_t* data, std::size_t length, SocketDeadline deadline) {
  while (length > 0) {
    if (!WaitReady(fd, POLLOUT, deadline))
      return false;
    // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE that could end the
    // process.
    const ssize_t sent = ::send(fd, data, length, MSG_NOSIGNAL | Flags(deadline));
    if (Retry(sent, deadline))
      continue;
    if (sent <= 0)
      return false;
    data += sent;
    length -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool ReceiveAll(int fd, std::uint8_t* data, std::size_t length, SocketDeadline deadline) {
  while (length > 0) {
    if (!WaitReady(fd, POLLIN, deadline))
      return false;
    const ssize_t received = ::recv(fd, data, length, Flags(deadline));
    if (Retry(received, deadline))
      continue;
    // Zero means the peer closed before the full length arrived.
    if (received <= 0)
      return false;
    data += received;
    length -= static_cast<std::size_t>(received);
  }
  return true;
}

bool MakeUnixAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  // The terminator needs a byte too: where sun_path has 108 bytes, 107 characters fit.
  if (path.empty() || path.size() >= sizeof(address.sun_path))
    return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool FitsUnixSocketPath(const std::string& path) {
  sockaddr_un address{};
  return MakeUnixAddress(path, address);
}

UniqueFd ConnectUnixSocket(const std::string& path, int timeoutMs) {
  sockaddr_un address{};
  if (!MakeUnixAddress(path, address))
    return UniqueFd();
  UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.IsOpen())
    return UniqueFd();
  // On a Unix-domain socket the send timeout bounds connect too.
  timeval limit{};
  // 2500 ms becomes 2 s and 500000 µs; 0 means no limit. The setting stays on the returned socket
  // and also bounds later blocking sends.
  limit.tv_sec = timeoutMs / 1000;
  limit.tv_usec = (timeoutMs % 1000) * 1000;
  ::setsockopt(socket.Get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
    return UniqueFd();
  return socket;
}

}  // namespace zeph
