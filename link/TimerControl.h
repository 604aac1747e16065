#pragma once

namespace zeph {

// A window's timers as a transfer drives them: started when a link is ready,
// stopped before anything else happens at the end of the transfer, so no tick
// arrives while a message box is open.
class TimerControl {
 public:
  virtual ~TimerControl() = default;
  virtual void StartTimer(int timerId, int intervalMs) = 0;
  virtual void StopTimer(int timerId) = 0;
};

}  // namespace zeph
