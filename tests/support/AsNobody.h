#pragma once

// Another user on the same machine: what an unprivileged local user can plant
// for root's runs. Only root can start programs as someone else, so the tests
// that need this run where the tests run as root, as on the build machines.
#include <unistd.h>

#include <string>
#include <vector>

namespace zeph::test {

constexpr unsigned kNobody = 65534;

inline bool RunningAsRoot() {
  return ::geteuid() == 0;
}

// argv run as the user nobody, without root's groups.
inline std::vector<std::string> AsNobody(const std::vector<std::string>& argv) {
  std::vector<std::string> command = {"/usr/bin/setpriv", "--reuid=" + std::to_string(kNobody),
                                      "--regid=" + std::to_string(kNobody), "--clear-groups"};
  command.insert(command.end(), argv.begin(), argv.end());
  return command;
}

}  // namespace zeph::test
