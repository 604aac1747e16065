#include "platform/UsbDeviceOf.h"

#include <filesystem>
#include <system_error>

namespace zeph {
namespace {

namespace fs = std::filesystem;

bool Has(const fs::path& folder, const char* file) {
  std::error_code error;
  return fs::is_regular_file(folder / file, error);
}

// Of the folders on the way up, only the USB device's own has these: not the
// HID device, nor the USB interface it sits on.
bool IsUsbDevice(const fs::path& folder) {
  return (Has(folder, "busnum") && Has(folder, "devnum")) || Has(folder, "idVendor");
}

bool IsBelow(const fs::path& folder, const fs::path& root) {
  const fs::path relative = folder.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "." && *relative.begin() != "..";
}

}  // namespace

std::string UsbDeviceOf(const std::string& node, const std::string& sysfs) {
  const fs::path name = fs::path(node).filename();
  if (name.empty() || name == "." || name == "..")
    return {};
  std::error_code error;
  const fs::path root = fs::canonical(sysfs, error);
  if (error)
    return {};
  // The node's device is the HID device; the USB device is above it.
  fs::path folder = fs::canonical(root / "class" / "hidraw" / name / "device", error);
  if (error)
    return {};
  for (; IsBelow(folder, root); folder = folder.parent_path()) {
    if (IsUsbDevice(folder))
      return folder.filename().string();
  }
  return {};
}

}  // namespace zeph
