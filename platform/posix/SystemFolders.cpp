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
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::vector<std::string> FolderList(std::string_view list, std::string_view fallback) {
  std::string_view dirs = list.empty() ? fallback : list;
  std::vector<std::string> folders;
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    // Relative entries would depend on the folder the program runs in.
    if (IsAbsolute(dir)) {
      while (dir.size() > 1 && dir.back() == '/')
        dir.remove_suffix(1);
      folders.emplace_back(dir);
    }
    if (colon == std::string_view::npos)
      break;
    dirs.remove_prefix(colon + 1);
  }
  return folders;
}

std::string UserConfigFolder() {
  const std::string configHome = Environment("XDG_CONFIG_HOME");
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
