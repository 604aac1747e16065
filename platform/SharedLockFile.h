#pragma once

#include <string>

#include "platform/UniqueFd.h"

namespace zeph {

// How an attempt to take a lock file ended.
struct LockFileAttempt {
  enum class Outcome {
    Locked,      // this process holds the lock
    Busy,        // another process holds it; holder names it when the file does
    OpenToAll,   // the folder lets every user rename and delete anyone's files
    NotPlain,    // a link, a FIFO or a second name of another file: never used
    CannotOpen,  // the file cannot be made or opened: error says why
    CannotLock,  // the system refused the lock for another reason: error says why
  };
  Outcome outcome = Outcome::Locked;
  int error = 0;
  std::string holder;
};

// A lock file in a folder that every user's programs share (/run/lock): made
// for all users to lock, opened without following links or waiting on a FIFO,
// used only as a plain file with one name, and locked without waiting. While
// this process holds it, a file of this user's holds its process number, so
// that another program can name the holder; the number is cleared on release.
// The system lets go of the lock when the process ends, however it ends.
class SharedLockFile {
 public:
  SharedLockFile() = default;
  ~SharedLockFile() { Release(); }
  SharedLockFile(const SharedLockFile&) = delete;
  SharedLockFile& operator=(const SharedLockFile&) = delete;

  // Takes the lock of the file at path in folder, letting go of one held before.
  LockFileAttempt Take(const std::string& folder, const std::string& path);
  void Release();
  bool Held() const { return fd_.IsOpen(); }

 private:
  UniqueFd fd_;
  bool named_ = false;  // the file holds this process's number
};

// The process number a lock file holds, or empty.
std::string LockFileHolder(const std::string& path);

}  // namespace zeph
