#pragma once

#include <chrono>
#include <string>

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

 private:
  std::string numberFile_;
  ChildProcess server_;
  std::string name_;
};

}  // namespace zeph::test
