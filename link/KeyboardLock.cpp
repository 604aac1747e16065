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

KeyboardLock::KeyboardLock(std::string folder) : folder_(std::move(folder)) {}

LockOutcome KeyboardLock::Take(const std::string& keyboard) {
  problem_.clear();
  if (folder_.empty() || keyboard == held_)
    return LockOutcome::Locked;
  const std::string path = KeyboardLockFile(folder_, keyboard);
  // Every user shares the file; one who may not write it can still lock it.
  bool writable = true;
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
  if (!fd.IsOpen() && errno == EACCES) {
    writable = false;
    fd = UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  }
  if (!fd.IsOpen()) {
    problem_ = FormatText(kLockCannotBeMadeMessage, {path, std::strerror(errno)});
    return LockOutcome::Failed;
  }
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
  // The umask would keep other users out of a file they must lock too, and
  // the process number only names the holder in another program's message:
  // the lock holds without either.
  struct stat status {};
  if (writable && ::fstat(fd.Get(), &status) == 0 && status.st_uid == ::geteuid()) {
    const bool shared = ::fchmod(fd.Get(), 0666) == 0;
    static_cast<void>(shared);
  }
  if (writable) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    const bool named =
        ::ftruncate(fd.Get(), 0) == 0 &&
        ::pwrite(fd.Get(), pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    static_cast<void>(named);
  }
  fd_ = std::move(fd);
  held_ = keyboard;
  return LockOutcome::Locked;
}

void KeyboardLock::Release() {
  fd_.Reset();
  held_.clear();
}

}  // namespace zeph
