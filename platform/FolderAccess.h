#pragma once

#include <string>

namespace zeph {

// Whether this user's programs may make files in a folder that every user's
// programs share, such as the folder of the keyboard locks.
enum class FolderAccess {
  Usable,       // a folder this user may make files in, and no other user may swap them
  Missing,      // nothing has that name
  NotFolder,    // it, or a folder on the way to it, is something else
  NotWritable,  // this user may not make files in it (its rights, a read-only system)
  OpenToAll,    // every user may write in it, and it is not sticky
};

FolderAccess CheckFolderAccess(const std::string& path);

}  // namespace zeph
