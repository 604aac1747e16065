#include "platform/RegularFileOpen.h"

#include <windows.h>
// The system's other headers build on windows.h.
#include <fcntl.h>

#include <cerrno>

#include "platform/windows/ErrorNumber.h"
#include "platform/windows/FullPath.h"
#include "platform/windows/HandleDescriptor.h"
#include "platform/windows/WideText.h"

namespace zeph {

int OpenRegularFile(const std::string& path, UniqueFd& file) {
  DWORD failure = ERROR_SUCCESS;
  const std::wstring full = FullPathOf(Widen(path), failure);
  if (full.empty())
    return ErrorNumberOf(failure);
  // A device or a pipe ("COM1", "\\.\pipe\x") is never opened: opening a
  // serial line raises its modem lines, and a pipe may wait for its server.
  if (IsDevicePath(full))
    return EINVAL;
  const DWORD attributes = ::GetFileAttributesW(full.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return EISDIR;
  // Others may go on reading, writing and renaming it, as on POSIX.
  UniqueHandle handle(::CreateFileW(full.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.IsOpen())
    return LastErrorNumber();
  if (::GetFileType(handle.Get()) != FILE_TYPE_DISK)
    return EINVAL;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle.Get(), &info))
    return LastErrorNumber();
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return EISDIR;
  file = DescriptorOf(std::move(handle), _O_RDONLY);
  return file.IsOpen() ? 0 : EMFILE;
}

}  // namespace zeph
