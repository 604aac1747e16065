#pragma once

#include <stdlib.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace zeph::test {

// A headless X server of its own on a free display, for as long as this lives.
class XvfbDisplay {
 public:
  // folder: where the server's display number is written.
  explicit XvfbDisplay(const std::string& folder)
      : numberFile_(folder + "/xvfb-display"),
        server_({{FindProgram("Xvfb"), "-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                  "1024x768x24"},
                 {},
                 folder,
                 numberFile_,
                 ""}) {
    if (WaitForText(numberFile_, "\n", std::chrono::seconds(20))) {
      const std::string number = ReadText(numberFile_);
      name_ = ":" + number.substr(0, number.find('\n'));
    }
  }

  bool Ready() const { return !name_.empty(); }
  // The value for DISPLAY.
  const std::string& Name() const { return name_; }

  // The variables that put a GTK program on this server: X11 (so simulated
  // and real key presses reach it) and no accessibility bus.
  std::vector<std::string> Variables() const {
    return {"DISPLAY=" + name_, "GDK_BACKEND=x11", "NO_AT_BRIDGE=1"};
  }
  // The same for the toolkit started in this process.
  void UseInThisProcess() const {
    for (const std::string& variable : Variables()) {
      const std::size_t equals = variable.find('=');
      setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
    }
  }

 private:
  std::string numberFile_;
  ChildProcess server_;
  std::string name_;
};

}  // namespace zeph::test
