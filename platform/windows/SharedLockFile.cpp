#include "platform/SharedLockFile.h"

#include <windows.h>
// The system's other headers build on windows.h.
#include <aclapi.h>
#include <fcntl.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "platform/LockFileText.h"
#include "platform/windows/ErrorNumber.h"
#include "platform/windows/HandleDescriptor.h"
#include "platform/windows/UniqueHandle.h"
#include "platform/windows/WideText.h"

namespace zeph {
namespace {

// Others may go on opening, reading and deleting the file: the lock, not the
// sharing, keeps the holders apart. A link or a junction is opened as itself,
// never followed: the folder is shared, and the names in it may have been
// laid as traps.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kOpenFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;

// Windows locks keep other processes from reading the locked bytes, so the
// lock sits far beyond the end of the file, where no data is, and the holder's
// number at the start stays readable to all.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

HANDLE Open(const std::wstring& path, DWORD access, DWORD disposition) {
  return ::CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition, kOpenFlags, nullptr);
}

OVERLAPPED LockPlace() {
  OVERLAPPED place{};
  place.OffsetHigh = kLockOffsetHigh;
  return place;
}

// The process number that the file's start holds, or empty.
std::string Holder(HANDLE file) {
  char text[kLockFileTextMax] = {};
  OVERLAPPED start{};
  DWORD count = 0;
  if (!::ReadFile(file, text, sizeof text, &count, &start) || count == 0)
    return {};
  return LockFileHolderIn(std::string_view(text, count));
}

struct LocalFree {
  void operator()(void* memory) const { ::LocalFree(memory); }
};

// Whether the file belongs to the user this process runs as: only such a file
// gets the process number, another user's is locked and read, never written.
bool OwnedByThisUser(HANDLE file) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                        nullptr, &descriptor) != ERROR_SUCCESS)
    return false;
  const std::unique_ptr<void, LocalFree> ownedDescriptor(descriptor);
  HANDLE tokenHandle = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &tokenHandle))
    return false;
  const UniqueHandle token(tokenHandle);
  DWORD size = 0;
  ::GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
  if (size == 0)
    return false;
  // Aligned for the TOKEN_USER the buffer holds.
  std::vector<void*> buffer(size / sizeof(void*) + 1);
  if (!::GetTokenInformation(token.Get(), TokenUser, buffer.data(), size, &size))
    return false;
  const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
  return ::EqualSid(owner, user->User.Sid) != FALSE;
}

bool WriteNumber(HANDLE file) {
  const std::string text = LockFileText(::GetCurrentProcessId());
  LARGE_INTEGER start{};
  DWORD written = 0;
  return ::SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && ::SetEndOfFile(file) &&
         ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

}  // namespace

std::string LockFileHolder(const std::string& path) {
  const UniqueHandle file(Open(Widen(path), GENERIC_READ, OPEN_EXISTING));
  return file.IsOpen() ? Holder(file.Get()) : std::string();
}

// The folder is not looked at: Windows has no rule of a folder that lets every
// user rename and delete anyone's files (the sticky bit's absence); who may
// delete a file there is in its access list, which the system applies to the
// lock file as to any other. So OpenToAll never comes here.
LockFileAttempt SharedLockFile::Take(const std::string&, const std::string& path) {
  using Outcome = LockFileAttempt::Outcome;
  const std::wstring name = Widen(path);
  // Every user shares the file; one who may not write it can still lock it.
  UniqueHandle file(Open(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW));
  const bool created = file.IsOpen();
  bool writable = created;
  if (!created && ::GetLastError() == ERROR_FILE_EXISTS) {
    file = UniqueHandle(Open(name, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING));
    writable = file.IsOpen();
    if (!file.IsOpen() && ::GetLastError() == ERROR_ACCESS_DENIED)
      file = UniqueHandle(Open(name, GENERIC_READ, OPEN_EXISTING));
  }
  if (!file.IsOpen())
    return {Outcome::CannotOpen, LastErrorNumber(), {}};
  // A link or a junction, a folder, a device, or a second name of another
  // file is never used.
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file.Get(), &info))
    return {Outcome::CannotOpen, LastErrorNumber(), {}};
  constexpr DWORD kNotPlain = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY;
  if ((info.dwFileAttributes & kNotPlain) != 0 || info.nNumberOfLinks != 1 ||
      ::GetFileType(file.Get()) != FILE_TYPE_DISK)
    return {Outcome::NotPlain, 0, {}};

  OVERLAPPED place = LockPlace();
  if (!::LockFileEx(file.Get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                    &place)) {
    if (::GetLastError() == ERROR_LOCK_VIOLATION)
      return {Outcome::Busy, 0, Holder(file.Get())};
    return {Outcome::CannotLock, LastErrorNumber(), {}};
  }
  // The runtime's descriptor owns the handle from here; closing it lets go of
  // the lock, as the system does when the process ends.
  const bool owned = created || OwnedByThisUser(file.Get());
  UniqueFd locked = DescriptorOf(std::move(file), writable ? _O_RDWR : _O_RDONLY);
  if (!locked.IsOpen())
    return {Outcome::CannotLock, EMFILE, {}};
  // The file made just now inherits the folder's access list, which lets the
  // other users open it to lock it.
  const bool named = writable && owned && WriteNumber(HandleOf(locked.Get()));
  Release();
  fd_ = std::move(locked);
  named_ = named;
  return {Outcome::Locked, 0, {}};
}

void SharedLockFile::Release() {
  if (const HANDLE file = HandleOf(fd_.Get())) {
    // The number of a process that has ended must not be named as the holder.
    if (named_) {
      LARGE_INTEGER start{};
      const bool cleared =
          ::SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
      static_cast<void>(cleared);
    }
    // Closing alone lets go of the lock only some time later, when the system
    // gets round to it; the next holder may be waiting now.
    OVERLAPPED place = LockPlace();
    ::UnlockFileEx(file, 0, 1, 0, &place);
  }
  named_ = false;
  fd_.Reset();
}

}  // namespace zeph
