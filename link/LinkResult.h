#pragma once

#include <string>
#include <utility>

namespace zeph {

// How a step of a keyboard session ended. Each program makes its own message
// of it; the session shows none.
enum class LinkOutcome {
  Ready,              // found, confirmed or opened: go on
  Moved,              // a tick moved its package; more follow
  Waiting,            // a tick's package failed or must be written again; budget is left
  Completed,          // the last package moved
  GaveUp,             // the failure budget is spent
  Stopped,            // ended on request before the last package
  NoKeyboard,         // nothing found, or the found device did not open
  PermissionDenied,   // reason: the device this user may not open
  Busy,               // reason: the lock's message naming who holds the keyboard
  LockFailed,         // reason: the lock's message saying why it cannot be made
  SystemUnknown,      // the system's version could not be asked
  KeyboardSilent,     // the port driver answers but no keyboard answers it
  DriverUnreachable,  // the port driver cannot be reached
};

// One step's result: its outcome, the packages the transfer has moved, and
// what the outcome names.
struct LinkResult {
  explicit LinkResult(LinkOutcome outcome_ = LinkOutcome::Ready, int count_ = 0,
                      std::string reason_ = {})
      : outcome(outcome_), count(count_), reason(std::move(reason_)) {}

  LinkOutcome outcome;
  int count;
  std::string reason;

  bool Ok() const { return outcome == LinkOutcome::Ready; }
  // A transfer's tick that leaves it running.
  bool Running() const { return outcome == LinkOutcome::Moved || outcome == LinkOutcome::Waiting; }
};

}  // namespace zeph
