#pragma once

#include <string>

namespace zeph::cli {

// Where the progress of a transfer is shown.
enum class ProgressLines {
  OnTerminal,  // one line redrawn in place, when standard error is a terminal
  Off,         // never (--quiet)
  Always,      // also into a log: a line of its own at each quarter (--progress)
};

// How a command that moves packages chooses its keyboard and shows its work.
struct KeyboardOptions {
  std::string device;   // --device: a hidraw path or "driver"; empty: the detection chooses
  std::string serial;   // --serial: the keyboard with this serial number string
  int waitSeconds = 0;  // --wait: how long a keyboard in use is waited for; 0: refused at once
  ProgressLines progress = ProgressLines::OnTerminal;
};

}  // namespace zeph::cli
