#include "platform/StopSignals.h"

#include <signal.h>

#include <ctime>
#include <initializer_list>

namespace zeph {

struct StopSignals::Masks {
  sigset_t stops{};
  sigset_t previous{};
};

StopSignals::StopSignals() : masks_(std::make_unique<Masks>()) {
  sigemptyset(&masks_->stops);
  for (const int stop : {SIGINT, SIGTERM}) {
    // A stop the program was started to ignore stays ignored, as it is
    // outside the write: a script's background job ignores SIGINT, so that
    // Ctrl+C at the terminal ends only what runs in the script's foreground.
    // Held back, it would come through all the same.
    struct sigaction current {};
    if (sigaction(stop, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
      sigaddset(&masks_->stops, stop);
  }
  pthread_sigmask(SIG_BLOCK, &masks_->stops, &masks_->previous);
}

StopSignals::~StopSignals() {
  while (Arrived(0)) {
  }
  pthread_sigmask(SIG_SETMASK, &masks_->previous, nullptr);
}

bool StopSignals::Arrived(int waitMs) {
  const int wait = waitMs > 0 ? waitMs : 0;
  timespec limit{};
  limit.tv_sec = wait / 1000;
  limit.tv_nsec = static_cast<long>(wait % 1000) * 1000000L;
  // A time-out and an interruption by another signal both mean no stop.
  return sigtimedwait(&masks_->stops, nullptr, &limit) > 0;
}

}  // namespace zeph
