#pragma once

#include "editor/dialogs/wx/SpinDialog.h"

// "Put Delay Time": a delay in tenths of a second, 1 to 100.
class CDelayTime final : public SpinDialog {
 public:
  CDelayTime();
};
