/*
 * Tells a refusal for lack of rights from other failures, such as a missing node.
 */
#include "platform/DeviceAccess.h"

#include <unistd.h>

#include <cerrno>

namespace zeph {

bool ReadWriteDenied(const std::string& path) {
  return ::access(path.c_str(), R_OK | W_OK) != 0 && errno == EACCES;
}

bool DeviceAccessByUdevRules() {
  return true;
}

}  // namespace zeph
