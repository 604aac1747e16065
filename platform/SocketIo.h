#pragma once

#include <sys/un.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/UniqueFd.h"

namespace zeph {

// The moment by which a transfer must be done; none waits as long as it takes.
using SocketDeadline = std::optional<std::chrono::steady_clock::time_point>;

// Whole messages over a stream socket: short transfers and interruptions are
// continued; false when the peer went away, the socket failed or the deadline
// passed first. Sending never raises SIGPIPE, so a peer that went away is an
// ordinary failure.
bool SendAll(int fd, const std::uint8_t* data, std::size_t length,
             SocketDeadline deadline = std::nullopt);
bool ReceiveAll(int fd, std::uint8_t* data, std::size_t length,
                SocketDeadline deadline = std::nullopt);

// The address of a Unix-domain socket; false when the path is empty or too long.
bool MakeUnixAddress(const std::string& path, sockaddr_un& address);

// Whether a path fits into the address of a Unix-domain socket.
bool FitsUnixSocketPath(const std::string& path);

// Connects a stream socket to the Unix-domain socket at path; a closed
// descriptor when nothing listens there or the connection is refused. A
// service whose backlog is full because it stopped accepting would hold
// connect for ever: timeoutMs bounds it, and every later send.
UniqueFd ConnectUnixSocket(const std::string& path, int timeoutMs);

}  // namespace zeph
