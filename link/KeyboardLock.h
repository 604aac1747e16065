#pragma once

#include <string>

#include "platform/UniqueFd.h"

namespace zeph {

enum class LockOutcome { Locked, Busy, Failed };

// The name under which the keyboard behind the port driver at socket is locked.
std::string DriverLockName(const std::string& socket);

// The file that stands for a keyboard's lock in folder: the keyboard's name
// with every byte outside [A-Za-z0-9._-] written as %XX, so no two names meet.
std::string KeyboardLockFile(const std::string& folder, const std::string& keyboard);

// The process that holds keyboard's lock in folder, as its lock file names it;
// empty when the file names none.
std::string LockHolder(const std::string& folder, const std::string& keyboard);

// One program's hold on the keyboard it talks to, so that two programs never
// mix their packages on one keyboard. The lock is an flock on a file of the
// lock folder: the system lets go of it when the program ends, however it
// ends. At most one keyboard is held; taking another lets go of the first.
class KeyboardLock {
 public:
  // An empty folder locks nothing: every Take succeeds.
  explicit KeyboardLock(std::string folder);

  // Takes the lock of keyboard (a device path, or DriverLockName) without
  // waiting. Busy: another program holds it; Failed: the lock file cannot be
  // made or is not a plain file of its own (a link, a FIFO, a second name of
  // another file), or the folder lets anyone swap it. Problem() then says so.
  LockOutcome Take(const std::string& keyboard);
  void Release();
  const std::string& Held() const { return held_; }
  const std::string& Problem() const { return problem_; }

 private:
  std::string folder_;
  std::string held_;
  UniqueFd fd_;
  bool named_ = false;  // the lock file holds this process's number
  std::string problem_;
};

}  // namespace zeph
