#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zeph {

// Where programs keep their settings and find their data, as the system's
// conventions name the folders (the freedesktop base directories): only
// absolute folders count, so nothing depends on the folder a program starts in.

// The user's settings folder: $XDG_CONFIG_HOME, else $HOME/.config; empty
// when neither is an absolute path.
std::string UserConfigFolder();

// The system's settings folders, the most important first: $XDG_CONFIG_DIRS,
// or /etc/xdg when it is unset or empty.
std::vector<std::string> SystemConfigFolders();

// The system's data folders, the most important first: $XDG_DATA_DIRS, or
// /usr/local/share and /usr/share when it is unset or empty.
std::vector<std::string> SystemDataFolders();

// A colon-separated list of folders as the lookups above read it: the absolute
// entries in their order, without trailing slashes; fallback when the list is empty.
std::vector<std::string> FolderList(std::string_view list, std::string_view fallback);

}  // namespace zeph
