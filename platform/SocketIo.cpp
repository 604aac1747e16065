/*
 * Moves whole buffers through a stream socket by repeating partial transfers, and fills in
 * Unix-domain socket addresses.
 */
#include "platform/SocketIo.h"

#include <sys/socket.h>
#include <sys/types.h>

#include <cerrno>
#include <cstring>

namespace zeph {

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
    // Zero means the peer closed its end; bytes received before that stay in data although the
    // result is false.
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
  // The path must be shorter than the array because its terminating zero is copied too: 108 bytes
  // hold at most 107 characters.
  if (path.empty() || path.size() >= sizeof(address.sun_path))
    return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace zeph
