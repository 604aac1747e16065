#include "link/LinkSettings.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

#include "link/LinkDefaults.h"
#include "platform/RegularFileRead.h"

namespace zeph {

namespace {

constexpr const char* kSettingsFile = "zeph/link.conf";
constexpr const char* kDefaultConfigDirs = "/etc/xdg";

std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<std::uint16_t> ParseHex16(std::string text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text.erase(0, 2);
  if (text.empty())
    return std::nullopt;
  unsigned long value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return std::nullopt;
    value = value * 16 + static_cast<unsigned long>(digit);
    if (value > 0xFFFF)
      return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

// Applies the file when it can be read; true when it was. Anything but a
// regular file of a settings file's size is passed over as unreadable.
bool ApplyFile(const std::string& path, LinkSettings& settings) {
  std::string text;
  if (ReadRegularFile(path, kMaxLinkSettingsBytes, text) != 0)
    return false;
  ParseLinkSettings(text, settings);
  return true;
}

// Only absolute entries count; relative ones are ignored as XDG asks.
bool IsAbsolute(const std::string& path) {
  return !path.empty() && path[0] == '/';
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

LinkSettings DefaultLinkSettings() {
  return {ZEPH_DEFAULT_VENDOR_ID, ZEPH_DEFAULT_PRODUCT_ID, ZEPH_DEFAULT_DRIVER_SOCKET,
          ZEPH_DEFAULT_LOCK_FOLDER};
}

void ParseLinkSettings(const std::string& text, LinkSettings& settings) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#' || line[0] == ';')
      continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
      continue;
    const std::string name = Trim(line.substr(0, equals));
    const std::string value = Trim(line.substr(equals + 1));
    if (name == "VendorId" || name == "ProductId") {
      if (const auto id = ParseHex16(value))
        (name == "VendorId" ? settings.vendorId : settings.productId) = *id;
    } else if (name == "DriverSocket" && !value.empty()) {
      settings.driverSocket = value;
    } else if (name == "LockFolder" && !value.empty()) {
      settings.lockFolder = value;
    }
  }
}

LinkSettings LoadLinkSettings(std::vector<std::string>* filesRead) {
  std::vector<std::string> applied;
  LinkSettings settings = DefaultLinkSettings();

  std::string dirs = Environment("XDG_CONFIG_DIRS");
  if (dirs.empty())
    dirs = kDefaultConfigDirs;
  std::istringstream entries(dirs);
  std::string dir;
  while (std::getline(entries, dir, ':')) {
    if (IsAbsolute(dir) && ApplyFile(dir + "/" + kSettingsFile, settings)) {
      applied.push_back(dir + "/" + kSettingsFile);
      break;
    }
  }

  std::string home = Environment("XDG_CONFIG_HOME");
  if (!IsAbsolute(home)) {
    const std::string userHome = Environment("HOME");
    home = IsAbsolute(userHome) ? userHome + "/.config" : "";
  }
  if (!home.empty() && ApplyFile(home + "/" + kSettingsFile, settings))
    applied.push_back(home + "/" + kSettingsFile);
  if (filesRead != nullptr)
    *filesRead = std::move(applied);
  return settings;
}

}  // namespace zeph
