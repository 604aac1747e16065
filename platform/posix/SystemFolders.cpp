/*
 * Finds the user's and the system's configuration and data folders from the XDG environment
 * variables, with fixed defaults.
 */
#include "platform/SystemFolders.h"

#include <cstdlib>

namespace zeph {
namespace {

constexpr std::string_view kDefaultConfigDirs = "/etc/xdg";
constexpr std::string_view kDefaultDataDirs = "/usr/local/share:/usr/share";

bool IsAbsolute(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

std::string Environment(const char* name) {
  // getenv gives null for an unset variable, which a string cannot be built from; unset and empty
  // become the same.
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::string UserConfigFolder() {
  const std::string configHome = Environment("XDG_CONFIG_HOME");
  // An empty or relative value is passed over for HOME: "/home/u" gives "/home/u/.config". If HOME
  // is not absolute either, the result is empty.
  if (IsAbsolute(configHome))
    return configHome;
  const std::string home = Environment("HOME");
  return IsAbsolute(home) ? home + "/.config" : std::string();
}

std::vector<std::string> SystemConfigFolders() {
  return FolderList(Environment("XDG_CONFIG_DIRS"), kDefaultConfigDirs);
}

std::vector<std::string> SystemDataFolders() {
  return FolderList(Environment("XDG_DATA_DIRS"), kDefaultDataDirs);
}

}  // namespace zeph
