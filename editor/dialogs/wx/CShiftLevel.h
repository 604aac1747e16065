#pragma once

#include "editor/dialogs/wx/SpinDialog.h"

// "Put Shift Level Code": a shift level, 1 to 9.
class CShiftLevel final : public SpinDialog {
 public:
  CShiftLevel();
};
