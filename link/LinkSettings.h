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

// A line of a settings file that was not applied, or a file that was passed
// over. The other lines and files still apply.
struct LinkSettingsProblem {
  std::string file;
  int line = 0;      // from 1; 0: the whole file was passed over
  std::string what;  // what is wrong, without the place
};

// "FILE:LINE: what is wrong; ...", as it is shown to the user.
std::string LinkSettingsProblemText(const LinkSettingsProblem& problem);
// Every problem's text, a line each, for the window programs' standard error.
std::string LinkSettingsProblemLines(const std::vector<LinkSettingsProblem>& problems);

// The settings with where they came from.
struct LoadedLinkSettings {
  LinkSettings settings;
  std::vector<std::string> files;  // the files applied, in the order they were applied
  std::vector<LinkSettingsProblem> problems;
};

// The compiled-in defaults.
LinkSettings DefaultLinkSettings();

// Applies the "Name=value" lines of a settings file (VendorId, ProductId in hex
// with or without 0x, DriverSocket, LockFolder as absolute paths). Blank lines
// and lines whose first character other than a blank is '#' or ';' are
// comments; a '#' or ';' after a blank starts a comment to the end of the
// line; blanks around names and values are trimmed. A line without '=', with
// an unknown name or with a bad value changes nothing and is returned as a
// problem of file.
[[nodiscard]] std::vector<LinkSettingsProblem> ParseLinkSettings(const std::string& text,
                                                                 const std::string& file,
                                                                 LinkSettings& settings);

// The defaults, overridden by each zeph/link.conf from the least important
// to the most: the folders of $XDG_CONFIG_DIRS (default /etc/xdg) from the
// last to the first, then $XDG_CONFIG_HOME (default ~/.config). A setting
// takes its value from the last line that names it. A file that does not exist
// is no problem; one that cannot be read, is no regular file or is larger
// than kMaxLinkSettingsBytes is passed over as a problem. Reading never waits.
LoadedLinkSettings LoadLinkSettings();

}  // namespace zeph
