// zeph-kbsim --socket PATH [--mode MODE] [--group GROUP] CONFIG: serves the
// port driver of the simulated keyboard that CONFIG describes until SIGTERM or
// SIGINT, on a socket with these access rights (octal) and this group.

#include <sys/signalfd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "platform/SocketRights.h"
#include "platform/UniqueFd.h"
#include "sim/SimSetup.h"
#include "sim/service/DriverService.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Usage() {
  std::cerr << "usage: zeph-kbsim --socket PATH [--mode MODE] [--group GROUP] CONFIG\n";
  return kExitUsage;
}

// Octal access rights of a file, at most 0777.
std::optional<unsigned> ParseMode(const std::string& text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("01234567") != std::string::npos)
    return std::nullopt;
  const unsigned mode = static_cast<unsigned>(std::stoul(text, nullptr, 8));
  return mode <= 0777 ? std::optional<unsigned>(mode) : std::nullopt;
}

struct Options {
  std::string socketPath;
  std::string configPath;
  std::string mode;
  std::string group;
};

// The options in any order, each once, then CONFIG; false on anything else.
bool ParseOptions(int argc, char** argv, Options& options) {
  struct Named {
    const char* name;
    std::string Options::*value;
  };
  constexpr Named kNamed[] = {
      {"--socket", &Options::socketPath}, {"--mode", &Options::mode}, {"--group", &Options::group}};
  int index = 1;
  for (; index + 2 < argc; index += 2) {
    const Named* named = nullptr;
    for (const Named& known : kNamed)
      named = std::strcmp(argv[index], known.name) == 0 ? &known : named;
    if (named == nullptr || !(options.*named->value).empty() || argv[index + 1][0] == '\0')
      return false;
    options.*named->value = argv[index + 1];
  }
  if (index + 1 != argc || options.socketPath.empty() || argv[index][0] == '-')
    return false;
  options.configPath = argv[index];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options))
    return Usage();
  zeph::sim::SocketAccess access;
  if (!options.mode.empty()) {
    access.mode = ParseMode(options.mode);
    if (!access.mode) {
      std::cerr << "zeph-kbsim: " << options.mode << ": not octal access rights such as 0660\n";
      return kExitUsage;
    }
  }
  if (!options.group.empty()) {
    access.group = zeph::FindGroup(options.group);
    if (!access.group) {
      std::cerr << "zeph-kbsim: " << options.group << ": no such group\n";
      return kExitUsage;
    }
  }
  const std::string& socketPath = options.socketPath;
  const std::string& configPath = options.configPath;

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

  zeph::sim::DriverService service(*setup, socketPath, access);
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
