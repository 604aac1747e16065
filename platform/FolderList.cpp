#include "platform/SystemFolders.h"

namespace zeph {

// Pure text work, the same on every system.
std::vector<std::string> FolderList(std::string_view list, std::string_view fallback) {
  std::string_view dirs = list.empty() ? fallback : list;
  std::vector<std::string> folders;
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    // Relative entries would depend on the folder the program runs in.
    if (!dir.empty() && dir.front() == '/') {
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

}  // namespace zeph
