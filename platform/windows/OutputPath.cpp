#include "platform/OutputPath.h"

#include <windows.h>

#include "platform/windows/ErrorNumber.h"
#include "platform/windows/FullPath.h"
#include "platform/windows/UniqueHandle.h"
#include "platform/windows/WideText.h"

namespace zeph {
namespace {

// The path of what an existing name leads to, every symbolic link and
// junction on the way followed; empty, with error set, when it cannot be
// opened. The system's form "\\?\C:\x" (or "\\?\UNC\server\x") becomes the
// usual "C:\x" (or "\\server\x").
std::wstring FinalPathOf(const std::wstring& path, DWORD& error) {
  // No access is asked for: only the name is wanted. A folder opens only
  // with backup semantics.
  const UniqueHandle handle(
      ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle.IsOpen()) {
    error = ::GetLastError();
    return {};
  }
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetFinalPathNameByHandleW(
        handle.Get(), final.data(), static_cast<DWORD>(final.size()), VOLUME_NAME_DOS);
    if (length == 0) {
      error = ::GetLastError();
      return {};
    }
    if (length < final.size()) {
      final.resize(length);
      break;
    }
    final.assign(length, L'\0');
  }
  if (final.rfind(L"\\\\?\\UNC\\", 0) == 0)
    return L"\\" + final.substr(7);
  if (final.rfind(L"\\\\?\\", 0) == 0)
    return final.substr(4);
  return final;
}

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace

// Windows has no rule on whose links may be followed: making a symbolic link
// takes a privilege that ordinary users lack, so every link met is trusted.
int ResolveOutputPath(const std::string& path, OutputPath& out) {
  out = {};
  DWORD error = ERROR_SUCCESS;
  const std::wstring full = FullPathOf(Widen(path), error);
  if (full.empty())
    return ErrorNumberOf(error);
  // A device or a pipe is the system's own name; there is nothing to follow.
  if (IsDevicePath(full)) {
    out.path = Narrow(full);
    return 0;
  }
  std::wstring final = FinalPathOf(full, error);
  if (final.empty()) {
    if (error != ERROR_FILE_NOT_FOUND)
      return ErrorNumberOf(error);
    // A new file: its folder must exist, with its links followed.
    const std::wstring folder = FolderOf(full);
    std::wstring finalFolder = FinalPathOf(folder, error);
    if (finalFolder.empty())
      return IsMissing(error) ? ENOENT : ErrorNumberOf(error);
    if (finalFolder.back() != L'\\')
      finalFolder += L'\\';
    final = finalFolder + full.substr(full.find_last_of(L"\\/") + 1);
  }
  out.path = Narrow(final);
  return 0;
}

// Windows has no FIFOs or device nodes that users lay in shared folders: pipes
// and devices live in the system's own namespace (\\.\), out of their reach.
bool IsForeignNodeInSharedFolder(unsigned, const std::string&) {
  return false;
}

}  // namespace zeph
