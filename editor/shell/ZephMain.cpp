// The program's entry: the toolkit runs CZEPHApp. What needs no window is
// answered before the toolkit starts, so it works without a display.
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstring>
#include <iostream>

#include "editor/shell/CZEPHApp.h"
#include "platform/DisplayPresence.h"
#include "texts/EditorTexts.h"
#include "texts/SharedTexts.h"
#include "texts/TextFormat.h"

namespace {

constexpr int kNoDisplay = 1;

// The first argument that asks for help or the version; a template file of
// that name is given as ./--help.
const char* InfoRequest(int argc, char** argv) {
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0 ||
        std::strcmp(argv[i], "--version") == 0)
      return argv[i];
  }
  return nullptr;
}

// The toolkit's own --display=DISPLAY names a display too.
bool DisplayOption(int argc, char** argv) {
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strncmp(argv[i], "--display", std::strlen("--display")) == 0)
      return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* request = InfoRequest(argc, argv)) {
    if (std::strcmp(request, "--version") == 0)
      std::cout << zeph::FormatText(zeph::kEditorVersion, {ZEPH_VERSION});
    else
      std::cout << zeph::FormatText(zeph::kEditorUsage);
    std::cout.flush();
    return std::cout.good() ? 0 : 1;
  }
  if (!zeph::DisplayNamed() && !DisplayOption(argc, argv)) {
    std::cerr << zeph::FormatText(zeph::kNoDisplayMessage, {zeph::FormatText(zeph::kEditorName)});
    return kNoDisplay;
  }
  // A display that cannot be reached is told on standard error in one line:
  // a message box about it would need the display. The application puts the
  // toolkit's own messages back into windows once the toolkit runs. Both
  // objects belong to the toolkit from here and are deleted at its end.
  wxLog::SetActiveTarget(new wxLogStderr());
  wxApp::SetInstance(new CZEPHApp());
  return wxEntry(argc, argv);
}
