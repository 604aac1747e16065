#pragma once

#include <string_view>

#include "cli/KeyboardOptions.h"

namespace zeph::cli {

// Shows the count of moved packages of one transfer on standard error: on a
// terminal one line redrawn in place, in a log a line at each quarter.
class ProgressLine {
 public:
  ProgressLine(std::string_view verb, ProgressLines where);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void Update(int count);
  // Ends the line, so that a message after it starts on a line of its own.
  void End();

 private:
  std::string_view verb_;
  bool shown_;
  bool terminal_;
  bool drawn_ = false;
  int lastLogged_ = -1;
};

}  // namespace zeph::cli
