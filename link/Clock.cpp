/*
 * Sleeps and reads the time in milliseconds; the monotonic clock keeps differences between
 * readings valid when the system time is changed.
 */
#include "link/Clock.h"

#include <chrono>
#include <thread>

namespace zeph {

void SteadyClock::SleepMs(int milliseconds) {
  if (milliseconds > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::int64_t SteadyClock::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace zeph
