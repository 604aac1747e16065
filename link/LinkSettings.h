#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zeph {

// The settings of the keyboard link, shared by every program: the family's
// USB identifiers and where the port driver service listens.
struct LinkSettings {
  std::uint16_t vendorId;
  std::uint16_t productId;
  std::string driverSocket;
  // Where the keyboard lock files are; empty: keyboards are not locked.
  std::string lockFolder;
};

// The largest settings file that is read; a larger one is not applied.
constexpr std::size_t kMaxLinkSettingsBytes = 64 * 1024;

// The compiled-in defaults.
LinkSettings DefaultLinkSettings();

// Applies "Name=value" lines (VendorId, ProductId in hex with or without 0x,
// DriverSocket, LockFolder); blank lines and lines starting with '#' or ';' are skipped,
// unknown names and bad values are ignored.
void ParseLinkSettings(const std::string& text, LinkSettings& settings);

// The defaults, overridden by the system file and then the user's file:
// $XDG_CONFIG_DIRS/zeph/link.conf (default /etc/xdg) and
// $XDG_CONFIG_HOME/zeph/link.conf (default ~/.config). A file that cannot be
// read, is no regular file or is larger than kMaxLinkSettingsBytes is passed
// over; reading never waits.
// filesRead, when given, receives the files that were applied, in order.
LinkSettings LoadLinkSettings(std::vector<std::string>* filesRead = nullptr);

}  // namespace zeph
