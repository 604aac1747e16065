#pragma once

#include <stdlib.h>
#include <wx/app.h>
#include <wx/init.h>

#include <filesystem>
#include <memory>
#include <string>

#include "editor/shell/CZEPHApp.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbDisplay.h"

namespace zeph::test {

// Where the editor runs outside a desktop, for as long as this lives: a folder
// for its settings and its start-up directory ("work"), no port driver and no
// USB keyboard, and an X server of its own. The variables it sets are
// inherited by the programs this process starts.
class EditorHome {
 public:
  EditorHome() {
    std::filesystem::create_directories(folder_.Path() / "config" / "zeph");
    std::filesystem::create_directories(folder_.Path() / "work");
    folder_.Write("config/zeph/link.conf", "DriverSocket=" + (folder_ / "no-driver.sock") +
                                               "\nLockFolder=" + folder_.Path().string() + "\n");
    if (!display_.Ready())
      return;
    display_.UseInThisProcess();
    setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    std::filesystem::current_path(folder_.Path() / "work");
  }

  bool Ready() const { return display_.Ready(); }
  const TempFolder& Folder() const { return folder_; }
  std::string WorkFolder() const { return folder_ / "work"; }

 private:
  TempFolder folder_;
  XvfbDisplay display_{folder_.Path().string()};
};

// Starts the real editor in this process with its message boxes recorded
// instead of shown. The toolkit owns the application object and deletes it in
// wxEntryCleanup.
inline bool StartEditorInProcess(char* programName) {
  wxApp::SetInstance(new CZEPHApp(std::make_unique<RecordingSink>()));
  int argc = 1;
  char* argv[] = {programName, nullptr};
  return wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
}

}  // namespace zeph::test
