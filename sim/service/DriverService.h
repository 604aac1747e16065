#pragma once

#include <cstddef>
#include <string>

#include "link/DriverChannel.h"
#include "platform/UniqueFd.h"
#include "sim/SimSetup.h"

namespace zeph::sim {

// The port driver of a simulated keyboard, served on a Unix-domain socket:
// one request, one answer, any number of requests per connection, one
// connection after the other. With driver status 2 every connection is closed
// as soon as it is accepted, so the program's driver call fails.
class DriverService {
 public:
  DriverService(SimSetup& setup, std::string socketPath);
  // Removes the socket file.
  ~DriverService();
  DriverService(const DriverService&) = delete;
  DriverService& operator=(const DriverService&) = delete;

  // Binds the socket and listens; false with a message. A socket file left
  // behind by a service that is gone is replaced.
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
  UniqueFd listener_;
  UniqueFd client_;
  bool bound_ = false;
  DriverRequest request_{};
  std::size_t received_ = 0;
};

}  // namespace zeph::sim
