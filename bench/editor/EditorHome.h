#pragma once

#include <cstdlib>
#include <filesystem>

#include "tests/support/TempFolder.h"
#include "tests/support/XvfbDisplay.h"

namespace zeph::bench {

// Where the editor runs in the bench, for as long as this lives: a folder for
// its settings and its start-up directory, no port driver and no USB keyboard,
// and an X server of its own. The variables it sets are inherited by the
// programs this process starts.
class EditorHome {
 public:
  EditorHome() {
    std::filesystem::create_directories(folder_.Path() / "config" / "zeph");
    std::filesystem::create_directories(folder_.Path() / "work");
    folder_.Write("config/zeph/link.conf", "DriverSocket=" + (folder_ / "no-driver.sock") + "\n");
    if (!display_.Ready())
      return;
    setenv("DISPLAY", display_.Name().c_str(), 1);
    setenv("GDK_BACKEND", "x11", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    std::filesystem::current_path(folder_.Path() / "work");
  }

  bool Ready() const { return display_.Ready(); }
  std::string WorkFolder() const { return folder_ / "work"; }

 private:
  test::TempFolder folder_;
  test::XvfbDisplay display_{folder_.Path().string()};
};

}  // namespace zeph::bench
