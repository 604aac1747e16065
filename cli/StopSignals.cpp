#include "cli/StopSignals.h"

#include <ctime>

namespace zeph::cli {

StopSignals::StopSignals() {
  sigemptyset(&stops_);
  sigaddset(&stops_, SIGINT);
  sigaddset(&stops_, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stops_, &previous_);
}

StopSignals::~StopSignals() {
  while (Arrived(0)) {
  }
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

bool StopSignals::Arrived(int waitMs) {
  const int wait = waitMs > 0 ? waitMs : 0;
  timespec limit{};
  limit.tv_sec = wait / 1000;
  limit.tv_nsec = static_cast<long>(wait % 1000) * 1000000L;
  // A time-out and an interruption by another signal both mean no stop.
  return sigtimedwait(&stops_, nullptr, &limit) > 0;
}

}  // namespace zeph::cli
