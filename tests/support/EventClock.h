#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/Clock.h"

namespace zeph::test {

// A clock that writes its sleeps into a shared list of events, so waits can be
// checked in order with what a device was asked.
class EventClock final : public Clock {
 public:
  explicit EventClock(std::vector<std::string>& events) : events_(events) {}
  void SleepMs(int milliseconds) override {
    events_.push_back("sleep " + std::to_string(milliseconds));
    now_ += milliseconds;
  }
  std::int64_t NowMs() const override { return now_; }

 private:
  std::vector<std::string>& events_;
  std::int64_t now_ = 0;
};

}  // namespace zeph::test
