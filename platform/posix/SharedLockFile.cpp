#include "platform/SharedLockFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/LockFileText.h"

namespace zeph {
namespace {

// No link is followed and no FIFO waited on: the folder is shared, and the
// names in it may have been laid as traps.
constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The process that wrote its number into the lock file, or empty.
std::string Holder(int fd) {
  char text[kLockFileTextMax] = {};
  const ssize_t count = ::pread(fd, text, sizeof text, 0);
  if (count <= 0)
    return {};
  return LockFileHolderIn(std::string_view(text, static_cast<std::size_t>(count)));
}

}  // namespace

std::string LockFileHolder(const std::string& path) {
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | kOpen));
  return fd.IsOpen() ? Holder(fd.Get()) : std::string();
}

LockFileAttempt SharedLockFile::Take(const std::string& folder, const std::string& path) {
  using Outcome = LockFileAttempt::Outcome;
  // In a folder where anyone may rename or delete anyone's files, the lock
  // file could be swapped under the program at any time.
  struct stat folderStatus {};
  if (::stat(folder.c_str(), &folderStatus) == 0 && (folderStatus.st_mode & S_IWOTH) != 0 &&
      (folderStatus.st_mode & S_ISVTX) == 0)
    return {Outcome::OpenToAll, 0, {}};

  // Every user shares the file; one who may not write it can still lock it.
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpen, 0666));
  const bool created = fd.IsOpen();
  if (!created && errno == EEXIST) {
    fd = UniqueFd(::open(path.c_str(), O_RDWR | kOpen));
    if (!fd.IsOpen() && errno == EACCES)
      fd = UniqueFd(::open(path.c_str(), O_RDONLY | kOpen));
  }
  if (!fd.IsOpen())
    return errno == ELOOP ? LockFileAttempt{Outcome::NotPlain, 0, {}}
                          : LockFileAttempt{Outcome::CannotOpen, errno, {}};
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0)
    return {Outcome::CannotOpen, errno, {}};
  if (!S_ISREG(status.st_mode) || status.st_nlink != 1)
    return {Outcome::NotPlain, 0, {}};

  if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK)
      return {Outcome::Busy, 0, Holder(fd.Get())};
    return {Outcome::CannotLock, errno, {}};
  }
  // The umask would keep other users out of a file they must lock too. Only a
  // file made just now gets the rights, and only a file of this user the
  // process number, which only names the holder in another program's message:
  // another user's file is locked and read, never written.
  if (created) {
    const bool shared = ::fchmod(fd.Get(), 0666) == 0;
    static_cast<void>(shared);
  }
  bool named = created || status.st_uid == ::geteuid();
  if (named) {
    const std::string pid = LockFileText(static_cast<unsigned long>(::getpid()));
    named = ::ftruncate(fd.Get(), 0) == 0 &&
            ::pwrite(fd.Get(), pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  }
  Release();
  fd_ = std::move(fd);
  named_ = named;
  return {Outcome::Locked, 0, {}};
}

void SharedLockFile::Release() {
  // The number of a process that has ended must not be named as the holder.
  if (fd_.IsOpen() && named_) {
    const bool cleared = ::ftruncate(fd_.Get(), 0) == 0;
    static_cast<void>(cleared);
  }
  named_ = false;
  fd_.Reset();
}

}  // namespace zeph
