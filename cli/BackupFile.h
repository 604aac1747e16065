#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/KeyboardTransfer.h"
#include "template/MessageSink.h"

namespace zeph::cli {

// Where push keeps the keyboard's former template: a file named on the
// command line ("-": standard output), or a new file in a folder, named after
// the keyboard and the time. A backup never replaces a file, so running a
// push again never loses what an earlier one kept.
struct BackupPlace {
  std::optional<std::string> file;    // --backup
  std::optional<std::string> folder;  // --backup-dir
  bool Wanted() const { return file.has_value() || folder.has_value(); }
  // The file, or the folder, as messages name it.
  std::string Name() const;
};

// Refuses, before any keyboard is looked for, a backup file that exists (a
// usage error) and a backup that could not be saved (kCannotWrite). Returns
// kSuccess, or the exit code with its message shown.
int CheckBackupPlace(const BackupPlace& place, MessageSink& messages);

// The name a keyboard's backups start with: its serial number string, or
// where it has none the name of its device (hidraw0, driver), in bytes that
// are safe in a file name.
std::string BackupKeyboardName(const KeyboardIdentity& keyboard);

// Saves the backup of the keyboard: into the file, or into the folder as
// KEYBOARD-YYYYMMDDTHHMMSSZ.tpl (the time in UTC), with -2, -3 and so on
// before ".tpl" when that name is taken. saved receives the path written, or
// the last one tried. Returns 0 or the system's error number.
int SaveBackup(const BackupPlace& place, const KeyboardIdentity& keyboard, std::string_view data,
               std::string& saved);

}  // namespace zeph::cli
