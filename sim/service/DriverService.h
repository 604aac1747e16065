#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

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
// one request, one answer, any number of requests per connection, several
// connections at once on one keyboard memory (a program that keeps its driver
// open, as the editor does, shuts no other out). With driver status 2 every
// connection is closed as soon as it is accepted, so the program's driver call
// fails.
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
  // One program's connection and the part of its next request that arrived.
  struct Client {
    UniqueFd socket;
    DriverRequest request{};
    std::size_t received = 0;
  };

  void Accept();
  // Takes what arrived on the connection; answers each complete request.
  // Closes the connection when the program closed it or took no answer.
  void Receive(Client& client);
  void Answer(Client& client);
  void SaveChanges();

  SimSetup& setup_;
  std::string socketPath_;
  SocketAccess access_;
  UniqueFd listener_;
  std::vector<Client> clients_;
  bool bound_ = false;
  // The socket file it made, so that it never removes one put in its place.
  unsigned long long boundDevice_ = 0;
  unsigned long long boundInode_ = 0;
};

}  // namespace zeph::sim
