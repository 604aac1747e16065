#pragma once

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace zeph::test {

// The monospace font the programs under test get: the system's choice, or
// the family named by ZEPH_TEST_MONOSPACE (the suite runs under two, as text
// metrics differ between them).
inline std::string TestMonospaceFamily() {
  const char* family = std::getenv("ZEPH_TEST_MONOSPACE");
  return family != nullptr ? family : "";
}

// A headless X server of its own on a free display, with a window manager,
// for as long as this lives. Windows are activated and focus moves as on a
// desktop.
class XvfbDisplay {
 public:
  // folder: where the server's display number and the font settings are written.
  explicit XvfbDisplay(const std::string& folder)
      : folder_(folder),
        numberFile_(folder + "/xvfb-display"),
        server_({{FindProgram("Xvfb"), "-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                  "1024x768x24"},
                 {},
                 folder,
                 numberFile_,
                 ""}) {
    if (!WaitForText(numberFile_, "\n", std::chrono::seconds(20))) {
      std::fprintf(stderr, "Xvfb gave no display number\n");
      return;
    }
    const std::string number = ReadText(numberFile_);
    name_ = ":" + number.substr(0, number.find('\n'));
    WriteFontSettings();
    StartWindowManager();
  }

  bool Ready() const { return !name_.empty() && windowManager_ != nullptr; }
  // The value for DISPLAY.
  const std::string& Name() const { return name_; }

  // The variables that put a GTK program on this server: X11 (so simulated
  // and real key presses reach it), no accessibility bus, and the test's
  // monospace font.
  std::vector<std::string> Variables() const {
    std::vector<std::string> variables = {"DISPLAY=" + name_, "GDK_BACKEND=x11", "NO_AT_BRIDGE=1"};
    if (!fontSettings_.empty())
      variables.push_back("FONTCONFIG_FILE=" + fontSettings_);
    return variables;
  }
  // The same for the toolkit started in this process.
  void UseInThisProcess() const {
    for (const std::string& variable : Variables()) {
      const std::size_t equals = variable.find('=');
      setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
    }
  }

 private:
  // The system's font settings with the chosen family first for "monospace".
  void WriteFontSettings() {
    const std::string family = TestMonospaceFamily();
    if (family.empty())
      return;
    fontSettings_ = folder_ + "/fonts.conf";
    std::ofstream out(fontSettings_);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        << "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
        << "  <alias binding=\"strong\"><family>monospace</family><prefer><family>" << family
        << "</family></prefer></alias>\n"
        << "</fontconfig>\n";
  }

  // openbox, once it has taken the screen: a client that maps a window
  // before then may be left unmanaged. A start that fails is tried again.
  void StartWindowManager() {
    for (int attempt = 0; attempt < 3 && windowManager_ == nullptr; ++attempt) {
      windowManager_ = std::make_unique<ChildProcess>(ProgramStart{
          {FindProgram("openbox"), "--sm-disable"}, Variables(), folder_, "", folder_ + "/wm.err"});
      if (WindowManagerAnswers())
        return;
      std::fprintf(stderr, "the window manager did not start: %s\n",
                   ReadText(folder_ + "/wm.err").c_str());
      windowManager_.reset();
    }
  }

  bool WindowManagerAnswers() {
    const std::string probe = folder_ + "/wm.probe";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end && windowManager_->Running()) {
      ChildProcess check(ProgramStart{{FindProgram("xprop"), "-root", "_NET_SUPPORTING_WM_CHECK"},
                                      Variables(),
                                      folder_,
                                      probe,
                                      ""});
      check.Wait(std::chrono::seconds(5));
      if (ReadText(probe).find("window id") != std::string::npos)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  std::string folder_;
  std::string numberFile_;
  ChildProcess server_;
  std::string name_;
  std::string fontSettings_;
  std::unique_ptr<ChildProcess> windowManager_;
};

}  // namespace zeph::test
