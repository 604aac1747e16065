#include "link/KeyboardLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace zeph {
namespace {

constexpr const char* kDriverPrefix = "driver:";

bool Plain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-';
}

std::string Shown(const std::string& keyboard) {
  if (keyboard.rfind(kDriverPrefix, 0) == 0)
    return FormatText(kLockedDriverKeyboard, {keyboard.substr(std::strlen(kDriverPrefix))});
  return keyboard;
}

// The process that wrote its number into the lock file, or empty.
std::string Holder(int fd) {
  char text[32] = {};
  const ssize_t count = ::pread(fd, text, sizeof text - 1, 0);
  if (count <= 0)
    return {};
  std::string number(text, static_cast<std::size_t>(count));
  while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
    number.pop_back();
  return number.find_first_not_of("0123456789") == std::string::npos ? number : std::string();
}

}  // namespace

std::string DriverLockName(const std::string& socket) {
  return kDriverPrefix + socket;
}

std::string KeyboardLockFile(const std::string& folder, const std::string& keyboard) {
  std::string name = "zeph-";
  for (const char c : keyboard) {
    const auto byte = static_cast<unsigned char>(c);
    if (Plain(byte)) {
      name.push_back(c);
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      name += escape;
    }
  }
  return folder + "/" + name + ".lock";
}

std::string LockHolder(const std::string& folder, const std::string& keyboard) {
  const UniqueFd fd(::open(KeyboardLockFile(folder, keyboard).c_str(),
                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  return fd.IsOpen() ? Holder(fd.Get()) : std::string();
}

KeyboardLock::KeyboardLock(std::string folder) : folder_(std::move(folder)) {}

LockOutcome KeyboardLock::Take(const std::string& keyboard) {
  problem_.clear();
  if (folder_.empty() || keyboard == held_)
    return LockOutcome::Locked;
  const std::string path = KeyboardLockFile(folder_, keyboard);
  const auto cannotBeMade = [&](std::string_view reason) {
    problem_ = FormatText(kLockCannotBeMadeMessage, {path, std::string(reason)});
    return LockOutcome::Failed;
  };
  // In a folder where anyone may rename or delete anyone's files, the lock
  // file could be swapped under the program at any time.
  struct stat folder {};
  if (::stat(folder_.c_str(), &folder) == 0 && (folder.st_mode & S_IWOTH) != 0 &&
      (folder.st_mode & S_ISVTX) == 0)
    return cannotBeMade(kLockFolderNotSticky);

  // Every user shares the file; one who may not write it can still lock it.
  // No link is followed and no FIFO waited on: the folder is shared, and the
  // names in it may have been laid as traps.
  constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpen, 0666));
  const bool created = fd.IsOpen();
  if (!created && errno == EEXIST) {
    fd = UniqueFd(::open(path.c_str(), O_RDWR | kOpen));
    if (!fd.IsOpen() && errno == EACCES)
      fd = UniqueFd(::open(path.c_str(), O_RDONLY | kOpen));
  }
  if (!fd.IsOpen())
    return cannotBeMade(errno == ELOOP ? kLockFileNotPlain : std::strerror(errno));
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0)
    return cannotBeMade(std::strerror(errno));
  if (!S_ISREG(status.st_mode) || status.st_nlink != 1)
    return cannotBeMade(kLockFileNotPlain);

  if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      const std::string holder = Holder(fd.Get());
      problem_ = FormatText(
          kKeyboardInUseMessage,
          {Shown(keyboard), holder.empty() ? std::string() : FormatText(kLockHolder, {holder})});
      return LockOutcome::Busy;
    }
    problem_ = FormatText(kLockCannotBeTakenMessage, {path, std::strerror(errno)});
    return LockOutcome::Failed;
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
    const std::string pid = std::to_string(::getpid()) + "\n";
    named = ::ftruncate(fd.Get(), 0) == 0 &&
            ::pwrite(fd.Get(), pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  }
  Release();
  fd_ = std::move(fd);
  named_ = named;
  held_ = keyboard;
  return LockOutcome::Locked;
}

void KeyboardLock::Release() {
  // The number of a process that has ended must not be named as the holder.
  if (fd_.IsOpen() && named_) {
    const bool cleared = ::ftruncate(fd_.Get(), 0) == 0;
    static_cast<void>(cleared);
  }
  named_ = false;
  fd_.Reset();
  held_.clear();
}

}  // namespace zeph
