// zeph-kbsim --socket PATH CONFIG: serves the port driver of the simulated
// keyboard that CONFIG describes until SIGTERM or SIGINT.

#include <sys/signalfd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/UniqueFd.h"
#include "sim/SimSetup.h"
#include "sim/service/DriverService.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Usage() {
  std::cerr << "usage: zeph-kbsim --socket PATH CONFIG\n";
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || std::strcmp(argv[1], "--socket") != 0)
    return Usage();
  const std::string socketPath = argv[2];
  const std::string configPath = argv[3];

  std::string error;
  auto setup = zeph::sim::SimSetup::Load(configPath, error);
  if (setup == nullptr) {
    std::cerr << "zeph-kbsim: " << error << '\n';
    return kExitUsage;
  }

  // The stop signals arrive as data on a descriptor the service polls, so
  // the memory file is written and the socket removed on the way out.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  if (sigprocmask(SIG_BLOCK, &stopSignals, nullptr) != 0) {
    std::cerr << "zeph-kbsim: cannot block the stop signals\n";
    return kExitFailed;
  }
  const zeph::UniqueFd stopFd(signalfd(-1, &stopSignals, SFD_CLOEXEC));
  if (!stopFd.IsOpen()) {
    std::cerr << "zeph-kbsim: " << std::strerror(errno) << '\n';
    return kExitFailed;
  }

  zeph::sim::DriverService service(*setup, socketPath);
  if (!service.Listen(error)) {
    std::cerr << "zeph-kbsim: " << error << '\n';
    return kExitFailed;
  }
  std::cout << "ready" << std::endl;
  if (!service.Run(stopFd.Get(), error)) {
    std::cerr << "zeph-kbsim: " << error << '\n';
    return kExitFailed;
  }
  return kExitOk;
}
