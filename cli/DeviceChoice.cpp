#include "cli/DeviceChoice.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "cli/ExitCode.h"
#include "link/KeyboardLink.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace zeph::cli {
namespace {

// As the system's own limit on links in a path.
constexpr int kMaxLinkHops = 40;

std::string Ids(unsigned vendorId, unsigned productId) {
  char text[16];
  std::snprintf(text, sizeof text, "%04x:%04x", vendorId & 0xFFFFu, productId & 0xFFFFu);
  return text;
}

}  // namespace

std::string ResolveDevice(const std::string& device) {
  if (device.empty() || device == kDriverDevice)
    return device;
  // The system lists a node by its absolute path without "." or doubled
  // slashes: ./hidraw0 in /dev, /dev//hidraw0 and /dev/hidraw0 are one
  // keyboard, under one lock.
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(device, error);
  if (error)
    path = device;
  path = path.lexically_normal();
  // Links are followed by name only: the system lists the node's own path,
  // whether or not this user may look at the node itself.
  int hops = 0;
  for (; hops < kMaxLinkHops && std::filesystem::is_symlink(path, error); ++hops) {
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error)
      break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path.lexically_normal().string();
}

int CheckDevice(const std::string& device, const LinkSettings& settings, HidBackend& hid,
                MessageSink& messages) {
  if (device.empty() || device == kDriverDevice)
    return kSuccess;
  std::vector<HidDeviceEntry> devices;
  hid.Enumerate(devices);
  for (const HidDeviceEntry& entry : devices) {
    if (entry.path != device)
      continue;
    if (entry.vendorId == settings.vendorId && entry.productId == settings.productId)
      return kSuccess;
    messages.Show(
        FormatText(kNotFamilyDeviceMessage, {device, Ids(entry.vendorId, entry.productId),
                                             Ids(settings.vendorId, settings.productId)}));
    return kNoKeyboard;
  }
  messages.Show(FormatText(kNoHidDeviceMessage, {device}));
  return kNoKeyboard;
}

}  // namespace zeph::cli
