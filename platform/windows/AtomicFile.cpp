#include "platform/AtomicFile.h"

#include <windows.h>
// The system's other headers build on windows.h.
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform/DescriptorRead.h"
#include "platform/OutputPath.h"
#include "platform/windows/ErrorNumber.h"
#include "platform/windows/FullPath.h"
#include "platform/windows/HandleDescriptor.h"
#include "platform/windows/NewFileProbe.h"
#include "platform/windows/TempName.h"
#include "platform/windows/UniqueHandle.h"
#include "platform/windows/WideText.h"

// windows.h, included after AtomicFile.h here, made it a macro again.
#undef ReplaceFile

namespace zeph {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The attributes a new file takes over from the one it replaces; the rest
// (read-only, archive, compression) are the system's to set.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// What has the name a write goes to, as found before the write.
enum class WriteKind {
  NewFile,  // nothing yet
  OldFile,  // a file, which a new one replaces
  Device,   // a device or a pipe ("NUL", "\\.\pipe\x"), which takes the data as a stream
  Folder,
  Other,  // a link that leads nowhere, put there since the path was followed
};

struct WritePlan {
  WriteKind kind = WriteKind::NewFile;
  std::wstring target;   // the path with its links followed
  DWORD attributes = 0;  // those of what has the name, but for a new file
};

// Follows the path as a write would and looks at what has its name: 0 and
// the plan, or the error number the write would end with.
int PlanWrite(const std::string& path, WritePlan& plan) {
  OutputPath target;
  if (const int error = ResolveOutputPath(path, target))
    return error;
  plan.target = Widen(target.path);
  if (IsDevicePath(plan.target)) {
    plan.kind = WriteKind::Device;
    return 0;
  }
  plan.attributes = ::GetFileAttributesW(plan.target.c_str());
  if (plan.attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_NOT_FOUND)
      return ErrorNumberOf(error);
    plan.kind = WriteKind::NewFile;
  } else if ((plan.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    plan.kind = WriteKind::Folder;
  } else if ((plan.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    plan.kind = WriteKind::Other;
  } else {
    plan.kind = WriteKind::OldFile;
  }
  return 0;
}

// Whether this user may write the old file, found by opening it for writing
// as others may go on using it, which changes nothing.
int OldFileWritable(const WritePlan& plan) {
  if ((plan.attributes & FILE_ATTRIBUTE_READONLY) != 0)
    return EACCES;
  const UniqueHandle file(::CreateFileW(plan.target.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.IsOpen() ? 0 : LastErrorNumber();
}

// Why a new file may not take the place of what has the name, or 0.
int ReplaceRefusal(const WritePlan& plan) {
  switch (plan.kind) {
    case WriteKind::Folder:
      return EISDIR;
    case WriteKind::Other:
      return EINVAL;
    // Only a file this user may write is replaced, as opening it would allow.
    case WriteKind::OldFile:
      return OldFileWritable(plan);
    case WriteKind::NewFile:
    case WriteKind::Device:
      break;
  }
  return 0;
}

int WriteHandle(HANDLE file, std::string_view data) {
  constexpr std::size_t kLargestPiece = std::numeric_limits<DWORD>::max();
  while (!data.empty()) {
    DWORD written = 0;
    const auto piece = static_cast<DWORD>(std::min(data.size(), kLargestPiece));
    if (!::WriteFile(file, data.data(), piece, &written, nullptr))
      return LastErrorNumber();
    if (written == 0)
      return ENOSPC;
    data.remove_prefix(written);
  }
  return 0;
}

// A device or a pipe takes the data as a stream; there is no file to replace.
int WriteToDevice(const std::wstring& target, std::string_view data) {
  const UniqueHandle device(::CreateFileW(target.c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!device.IsOpen())
    return LastErrorNumber();
  return WriteHandle(device.Get(), data);
}

// Writes the data to a new file under a temporary name, flushed to disk and
// closed. The name is taken with CREATE_NEW, so no other writer's file is
// ever written into.
int WriteTemporary(const std::wstring& target, DWORD attributes, std::string_view data,
                   std::wstring& temp) {
  constexpr int kNameAttempts = 100;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    temp = TempNameFor(target);
    UniqueHandle file(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) {
      if (::GetLastError() == ERROR_FILE_EXISTS)
        continue;
      return LastErrorNumber();
    }
    int error = WriteHandle(file.Get(), data);
    if (error == 0 && !::FlushFileBuffers(file.Get()))
      error = LastErrorNumber();
    if (!::CloseHandle(file.Release()) && error == 0)
      error = LastErrorNumber();
    if (error != 0)
      ::DeleteFileW(temp.c_str());
    return error;
  }
  return EEXIST;
}

// The complete temporary file takes the target's name: over an old file, or
// only where the name is free, which the system decides in the same step.
// Write-through: the new name is on disk before the file counts as saved.
int WriteAndReplace(const WritePlan& plan, std::string_view data, bool replace) {
  std::wstring temp;
  if (const int error = WriteTemporary(plan.target, plan.attributes & kKeptAttributes, data, temp))
    return error;
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (::MoveFileExW(temp.c_str(), plan.target.c_str(), flags))
    return 0;
  const int error = LastErrorNumber();
  ::DeleteFileW(temp.c_str());
  return error;
}

// Whether the write of the plan could go through now, short of writing.
int CheckPlan(const WritePlan& plan) {
  if (const int refusal = ReplaceRefusal(plan))
    return refusal;
  switch (plan.kind) {
    case WriteKind::NewFile:
    case WriteKind::OldFile: {
      const DWORD error = ProbeNewFileIn(FolderOf(plan.target));
      return error == ERROR_SUCCESS ? 0 : ErrorNumberOf(error);
    }
    // Opening a device to try it may already act on it (a serial line).
    case WriteKind::Device:
    case WriteKind::Folder:
    case WriteKind::Other:
      break;
  }
  return 0;
}

}  // namespace

int ReplaceFile(const std::string& path, std::string_view data) {
  WritePlan plan;
  if (const int error = PlanWrite(path, plan))
    return error;
  if (const int refusal = ReplaceRefusal(plan))
    return refusal;
  if (plan.kind == WriteKind::Device)
    return WriteToDevice(plan.target, data);
  return WriteAndReplace(plan, data, true);
}

int CreateNewFile(const std::string& path, std::string_view data) {
  WritePlan plan;
  if (const int error = PlanWrite(path, plan))
    return error;
  if (plan.kind != WriteKind::NewFile)
    return EEXIST;
  return WriteAndReplace(plan, data, false);
}

int CheckReplaceFile(const std::string& path) {
  WritePlan plan;
  if (const int error = PlanWrite(path, plan))
    return error;
  return CheckPlan(plan);
}

int CheckCreateNewFile(const std::string& path) {
  WritePlan plan;
  if (const int error = PlanWrite(path, plan))
    return error;
  return plan.kind == WriteKind::NewFile ? CheckPlan(plan) : EEXIST;
}

int CheckNewFileIn(const std::string& folder) {
  OutputPath target;
  if (const int error = ResolveOutputPath(folder, target))
    return error;
  const std::wstring path = Widen(target.path);
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return LastErrorNumber();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    return ENOTDIR;
  const DWORD error = ProbeNewFileIn(path);
  return error == ERROR_SUCCESS ? 0 : ErrorNumberOf(error);
}

int ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& data) {
  data.clear();
  const std::wstring name = Widen(path);
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return EISDIR;
  UniqueHandle file(::CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen())
    return LastErrorNumber();
  const UniqueFd fd = DescriptorOf(std::move(file), _O_RDONLY);
  if (!fd.IsOpen())
    return EMFILE;
  return ReadUpTo(fd.Get(), maxBytes, data);
}

int ReadWholeFile(const std::string& path, std::string& data) {
  return ReadFileStart(path, std::numeric_limits<std::size_t>::max(), data);
}

}  // namespace zeph
