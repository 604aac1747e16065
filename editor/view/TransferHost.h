#pragma once

#include <string>

#include "link/TimerControl.h"
#include "template/MessageSink.h"

namespace zeph {

// The progress bar of a running transfer: control 102 at these client
// coordinates, range 1 to 64, step 1, starting at position 0.
constexpr int kProgressBarId = 102;
constexpr int kProgressLeft = 200;
constexpr int kProgressTop = 380;
constexpr int kProgressRight = 455;
constexpr int kProgressBottom = 395;
// Where the percentage text stands.
constexpr int kPercentX = 460;
constexpr int kPercentY = 380;

// What the keyboard transfers ask of the view's window: its timers, message
// boxes with an OK button, and these.
class TransferHost : public TimerControl, public MessageSink {
 public:
  // The whole client area at the next paint.
  virtual void RepaintView() = 0;
  virtual void CreateProgress() = 0;
  // One step of the bar, and the percentage text for the package just moved.
  virtual void StepProgress(int percent) = 0;
  virtual void DestroyProgress() = 0;
  // A detection found a keyboard: the document loads its model's tables again.
  virtual void ReloadModelTables() = 0;
};

}  // namespace zeph
