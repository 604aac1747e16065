#include "platform/DeviceName.h"

#include <filesystem>
#include <system_error>

namespace zeph {
namespace {

// As the system's own limit on links in a path.
constexpr int kMaxLinkHops = 40;

}  // namespace

// The system lists a node by its absolute path without "." or doubled
// slashes: ./hidraw0 in /dev, /dev//hidraw0 and /dev/hidraw0 are one node.
// Links are followed by name only: the system lists the node's own path,
// whether or not this user may look at the node itself.
std::string SystemDeviceName(const std::string& device) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(device, error);
  if (error)
    path = device;
  path = path.lexically_normal();
  for (int hops = 0; hops < kMaxLinkHops && std::filesystem::is_symlink(path, error); ++hops) {
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error)
      break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path.lexically_normal().string();
}

}  // namespace zeph
