#pragma once

#include <memory>

namespace zeph {

// Holds back SIGINT and SIGTERM for as long as it lives, so that a stop asked
// for during a keyboard write is taken between two packages instead of killing
// the program half-way. A signal still pending at the end is dropped: it has
// already been answered. A stop that the program was started to ignore
// (SIG_IGN inherited, as in a script's background job) stays ignored.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Waits up to waitMs milliseconds (0: only looks) for a stop; true when one came.
  bool Arrived(int waitMs);

 private:
  struct Masks;
  std::unique_ptr<Masks> masks_;
};

}  // namespace zeph
