#pragma once

#include <wx/app.h>

// The download utility: runs its one dialog and ends with the write's exit code.
class CtpushApp final : public wxApp {
 public:
  bool OnInit() override;
  // The dialog has run by now; there is no main loop to enter.
  int OnRun() override { return exitCode_; }

 private:
  int exitCode_ = 0;
};
