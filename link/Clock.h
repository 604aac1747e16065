#pragma once

#include <cstdint>

namespace zeph {

// Time as the transfers see it: the fixed waits inside package operations go
// through here, so tests run a whole transfer without waiting and the programs
// keep the real intervals.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual void SleepMs(int milliseconds) = 0;
  virtual std::int64_t NowMs() const = 0;
};

// The real clock: a monotonic time base and a real sleep.
class SteadyClock final : public Clock {
 public:
  void SleepMs(int milliseconds) override;
  std::int64_t NowMs() const override;
};

}  // namespace zeph
