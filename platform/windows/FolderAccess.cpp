#include "platform/FolderAccess.h"

#include <windows.h>

#include "platform/windows/NewFileProbe.h"
#include "platform/windows/WideText.h"

namespace zeph {

// OpenToAll never comes here: Windows has no folder mode that lets every user
// rename and delete anyone's files (the sticky bit's absence); each file's
// access list says who may delete it.
FolderAccess CheckFolderAccess(const std::string& path) {
  const std::wstring folder = Widen(path);
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    switch (::GetLastError()) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
        return FolderAccess::Missing;
      case ERROR_DIRECTORY:
        return FolderAccess::NotFolder;
      default:
        return FolderAccess::NotWritable;
    }
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    return FolderAccess::NotFolder;
  return ProbeNewFileIn(folder) == ERROR_SUCCESS ? FolderAccess::Usable : FolderAccess::NotWritable;
}

}  // namespace zeph
