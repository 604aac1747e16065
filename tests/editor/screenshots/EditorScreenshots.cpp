// Pictures of the editor for the README: one per model family and the largest
// grid, each with keys in all three states and a key being programmed. Runs
// the editor in this process on an X server of its own and saves the main
// window as PNG files into the folder given on the command line.
#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "editor/shell/CMainFrame.h"
#include "editor/shell/CZEPHApp.h"
#include "editor/shell/CZEPHDoc.h"
#include "editor/shell/SingleDocManager.h"
#include "editor/view/wx/CZEPHView.h"
#include "editor/view/wx/ViewCanvas.h"
#include "tests/editor/EditorHome.h"
#include "tests/editor/screenshots/ScreenCapture.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/TempFolder.h"

namespace {

using zeph::test::TempFolder;

struct Scene {
  const char* file;  // PNG name
  int typeCode;
  int selected;  // the position being programmed
  const char* selectedText;
  bool scanCode;  // the selected key holds scan code words
};

constexpr Scene kScenes[] = {
    {"editor-px0480.png", 2013, 31, "Hello[CR]", false},
    {"editor-mt0250.png", 2016, 9, "[F1][0E0][F1]", true},
    {"editor-mt0230.png", 2018, 40, "Total", false},
};

void Pump(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

CMainFrame& Frame() {
  return *static_cast<CMainFrame*>(wxTheApp->GetTopWindow());
}

// A template of the scene's model: some keys as loaded (blue), one edited
// (green), the rest blank (black).
std::string MakeTemplate(const Scene& scene, const TempFolder& folder) {
  zeph::TemplateDocument document(scene.typeCode, "");
  document.ResetTemplate();
  const zeph::KeyLayout& layout = document.Layout();
  for (int position = 0; position < layout.keyCount; position += 3) {
    document.SetKeyText(layout.keyNumber[static_cast<std::size_t>(position)],
                        "key" + std::to_string(position));
  }
  const std::string path =
      folder / (std::string("shop-") + std::to_string(scene.typeCode) + ".tpl");
  zeph::test::RecordingSink messages;
  document.Save(path, messages);
  return path;
}

void Click(const zeph::KeyRect& r) {
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  click.SetPosition(wxPoint(r.left + r.width / 2, r.top + r.height / 2));
  click.SetEventObject(&Frame().Canvas());
  Frame().Canvas().ProcessWindowEvent(click);
}

void Stage(const Scene& scene, const TempFolder& folder) {
  SingleDocManager& manager = wxGetApp().DocManager();
  manager.Document()->Modify(false);
  static_cast<CZEPHView*>(manager.Document()->GetFirstView())->SwitchModel(scene.typeCode);
  manager.CreateDocument(MakeTemplate(scene, folder), wxDOC_SILENT);
  CZEPHDoc& document = *manager.Document();
  zeph::TemplateDocument& core = document.Core();
  const zeph::KeyLayout& layout = core.Layout();
  const auto key = [&](int position) {
    return static_cast<std::size_t>(layout.keyNumber[static_cast<std::size_t>(position)]);
  };
  // An edited key next to the selected one, and the selected key's content.
  core.SetKeyText(key(scene.selected + 1), "edited");
  core.SetKeyText(key(scene.selected), scene.selectedText);
  document.Modify(true);
  Click(layout.rect[static_cast<std::size_t>(scene.selected)]);
  // The caret at the end of the text.
  wxMouseEvent end(wxEVT_LEFT_DOWN);
  end.SetPosition(wxPoint(690, 340));
  end.SetEventObject(&Frame().Canvas());
  Frame().Canvas().ProcessWindowEvent(end);
  Frame().Canvas().Refresh();
  Frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
  Pump(400);
}

bool Capture(const std::string& path) {
  const wxRect area = Frame().GetScreenRect();
  return CaptureScreen(area.x, area.y, area.width, area.height, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path output = std::filesystem::absolute(argv[1]);
  std::filesystem::create_directories(output);
  zeph::test::EditorHome home;
  if (!home.Ready()) {
    std::fprintf(stderr, "no X server could be started\n");
    return 1;
  }
  if (!zeph::test::StartEditorInProcess(argv[0])) {
    std::fprintf(stderr, "the editor did not start\n");
    return 1;
  }
  const TempFolder& folder = home.Folder();
  int result = 0;
  {
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    Frame().Move(0, 0);
    Pump(300);
    for (const Scene& scene : kScenes) {
      Stage(scene, folder);
      const std::string path = (output / scene.file).string();
      if (!Capture(path)) {
        std::fprintf(stderr, "%s could not be written\n", path.c_str());
        result = 1;
      }
    }
    wxGetApp().DocManager().Document()->Modify(false);
    wxGetApp().DocManager().CloseDocuments(true);
    Frame().Destroy();
    wxTheApp->ProcessPendingEvents();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
