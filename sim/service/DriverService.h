#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "link/DriverChannel.h"
#include "platform/UniqueFd.h"
#include "sim/SimSetup.h"

namespace zeph::sim {

// Who may reach the socket: its access rights and its group; none keeps what
// the file creation mask and the service's group give.
struct SocketAccess {
  std::optional<unsigned> mode;
  std::optional<unsigned> group;
};

// The port driver of a simulated keyboard, served on a Unix-domain socket:
// one request, one answer, any number of requests per connection, one
// connection after the other. With driver status 2 every connection is closed
// as soon as it is accepted, so the program's driver call fails.
class DriverService {
 public:
  DriverService(SimSetup& setup, std::string socketPath, SocketAccess access = {});
  // Removes the socket file, when it is still the one it made.
  ~DriverService();
  DriverService(const DriverService&) = delete;
  DriverService& operator=(const DriverService&) = delete;

  // Binds the socket, gives it its access and listens; false with a message.
  // A socket file that this user's service left behind is replaced; another
  // user's is left alone.
  bool Listen(std::string& error);

  // Serves until stopFd becomes readable (a signalfd of the stop signals).
  // The memory file is written after every end of write and at the end.
  // False with a message when serving failed.
  bool Run(int stopFd, std::string& error);

 private:
  void Accept();
  // Takes what arrived on the connection; answers each complete request.
  void Receive();
  void Answer();
  void SaveChanges();

  SimSetup& setup_;
  std::string socketPath_;
  SocketAccess access_;
  UniqueFd listener_;
  UniqueFd client_;
  bool bound_ = false;
  // The socket file it made, so that it never removes one put in its place.
  unsigned long long boundDevice_ = 0;
  unsigned long long boundInode_ = 0;
  DriverRequest request_{};
  std::size_t received_ = 0;
};

}  // namespace zeph::sim
