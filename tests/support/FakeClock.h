#pragma once

#include <cstdint>
#include <vector>

#include "link/Clock.h"

namespace zeph::test {

// A clock whose sleeps only advance its time and are remembered.
class FakeClock final : public Clock {
 public:
  void SleepMs(int milliseconds) override {
    sleeps.push_back(milliseconds);
    now += milliseconds;
  }
  std::int64_t NowMs() const override { return now; }

  std::int64_t now = 0;
  std::vector<int> sleeps;
};

}  // namespace zeph::test
