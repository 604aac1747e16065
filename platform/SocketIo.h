#pragma once

#include <sys/un.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace zeph {

// Whole messages over a stream socket: short transfers and interruptions are
// continued; false when the peer went away or the socket failed. Sending never
// raises SIGPIPE, so a peer that went away is an ordinary failure.
bool SendAll(int fd, const std::uint8_t* data, std::size_t length);
bool ReceiveAll(int fd, std::uint8_t* data, std::size_t length);

// The address of a Unix-domain socket; false when the path is empty or too long.
bool MakeUnixAddress(const std::string& path, sockaddr_un& address);

}  // namespace zeph
