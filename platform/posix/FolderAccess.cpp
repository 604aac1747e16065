#include "platform/FolderAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zeph {

FolderAccess CheckFolderAccess(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT)
      return FolderAccess::Missing;
    return errno == ENOTDIR ? FolderAccess::NotFolder : FolderAccess::NotWritable;
  }
  if (!S_ISDIR(status.st_mode))
    return FolderAccess::NotFolder;
  // In such a folder anyone may rename or delete anyone's files.
  if ((status.st_mode & S_IWOTH) != 0 && (status.st_mode & S_ISVTX) == 0)
    return FolderAccess::OpenToAll;
  // As the process's own rights decide, not those it was started with.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return FolderAccess::NotWritable;
  return FolderAccess::Usable;
}

}  // namespace zeph
