/*
 * Ties a descriptor to one owning object: moving hands it over, copying is forbidden, and -1 marks
 * an object that owns nothing.
 */
#pragma once

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zeph {

// Owns one file descriptor and closes it.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    // Without this test, moving an object onto itself would close its descriptor and lose it.
    if (this != &other) {
      Reset();
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Gives the descriptor up without closing it, so the caller must close it.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void Reset() {
    if (fd_ >= 0)
      Close(fd_);
    fd_ = -1;
  }

 private:
  // Windows' C runtime spells it with an underscore.
  static void Close(int fd) {
#ifdef _WIN32
    ::_close(fd);
#else
    ::close(fd);
#endif
  }

  int fd_ = -1;
};

}  // namespace zeph
