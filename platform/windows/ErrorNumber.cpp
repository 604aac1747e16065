/*
 * Turns Windows error codes into errno values through one table. A lookup scans it from the top
 * and takes the first match; a code without a row becomes EIO. ERROR_SUCCESS has no row either, so
 * the result is never 0, even when no error was set.
 */
#include "platform/windows/ErrorNumber.h"

#include <cerrno>

namespace zeph {
namespace {

struct ErrorPair {
  DWORD windowsError;
  int errorNumber;
};

// Several Windows codes may share one errno, but each code has a single row, so the order of rows
// doesn't matter.
constexpr ErrorPair kErrors[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_BAD_NET_NAME, ENOENT},
    {ERROR_INVALID_NAME, ENOENT},
    {ERROR_BAD_PATHNAME, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_SHARING_VIOLATION, EACCES},
    {ERROR_LOCK_VIOLATION, EACCES},
    {ERROR_PRIVILEGE_NOT_HELD, EACCES},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_DIR_NOT_EMPTY, ENOTEMPTY},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_INVALID_HANDLE, EBADF},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_BROKEN_PIPE, EPIPE},
    {ERROR_NO_DATA, EPIPE},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_NOT_SAME_DEVICE, EXDEV},
    {ERROR_INVALID_PARAMETER, EINVAL},
    {ERROR_BAD_EXE_FORMAT, ENOEXEC},
    {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
};

}  // namespace

int ErrorNumberOf(DWORD windowsError) {
  for (const ErrorPair& pair : kErrors) {
    if (pair.windowsError == windowsError)
      return pair.errorNumber;
  }
  return EIO;
}

// Call it right after the failed call: another system call in between may replace the thread's
// last error.
int LastErrorNumber() {
  return ErrorNumberOf(::GetLastError());
}

}  // namespace zeph
